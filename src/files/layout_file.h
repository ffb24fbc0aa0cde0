// Layout files (.LYT): loading and saving the layout record with its
// author text, and the random choice of a layout or tile set.
#pragma once

// Set at start-up so that the first layout load does not save the player
// file; every load clears it.
extern int stats_save_suppressed;

int load_layout(const char* path);
int save_layout(const char* path);
int pick_random_file(const char* first_ext, const char* second_ext, char* result);
void pick_random_layout();
void pick_random_tile_set();
