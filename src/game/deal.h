// Dealing: the current layout and game_number determine the faces on
// every position.
#pragma once

// Deals the current layout for the current game_number (a new number from
// the clock when random game numbers are on), resets the game, redraws the
// play screen and puts the pointer on the layout's start spot.
void deal_game();
