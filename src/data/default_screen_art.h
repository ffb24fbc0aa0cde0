// The background tile (64 x 64) and the eight border pieces (8 x 8 each:
// top-left corner, top edge, top-right corner, right edge, bottom-right
// corner, bottom edge, bottom-left corner, left edge) that a new player
// starts with, as image records.
#pragma once
#include <cstdint>

extern const uint8_t default_background_tile[2056];
extern const uint8_t default_border_pieces[8][40];
