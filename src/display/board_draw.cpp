// (stub, to be replaced)
#include "display/board_draw.h"
void draw_tile(int, int, int, int) {}
void draw_all_tiles() {}
void redraw_all() {}
uint8_t tile_cover_bits(int, int, int) { return 0; }
void init_strip_image() {}
