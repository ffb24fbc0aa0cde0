// The new-game dialog: the number of the next game to deal.
#pragma once

// 1 when game_number was set for a new deal (the next number, one drawn
// from the clock, or one typed in), 0 when left without a choice.
int new_game_dialog();
