// Drawing the board: every tile picture lies on one grid of 4 x 4-pixel
// blocks, and for any block the program can tell which tile (or the
// background) is in front there, so one tile's area can be redrawn exactly.
#pragma once
#include <cstdint>

// Mode 0: the area as it must now look; any other mode: only the blocks
// where this tile is in front, its face inverted (highlighted).
void draw_tile(int x, int y, int z, int mode);
void draw_all_tiles();
void redraw_all();
uint8_t tile_cover_bits(int x, int y, int z);
// Prepares the header of the strip image (start-up).
void init_strip_image();
