// Steps of start-up that find the player and the game to continue.
#pragma once

// Reads the configuration record and loads the last player's file, or asks
// for a name and starts a new player. config_read tells whether the
// configuration file was read (a new player who gets a file also counts).
// false when the player cancelled the name prompt.
bool start_player(bool* config_read);
// Offers to resume the saved game; true when it was resumed.
bool offer_saved_game();
// The instructions pages as a first run shows them.
void show_first_run_help();
// The background picture of the player (or the tile pattern).
void load_background();
