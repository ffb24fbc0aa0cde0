// The game menu: who plays which layout, the won games, and the buttons for
// help, saving, restoring, options, editors and quitting.
#pragma once

// 0 back to the game (also after quit), 1 help, 2 options, 3 editors.
int game_menu();
// Scrolls the list of won games by step and draws it; 1 when it could.
int show_won_list(int step);
