// The keyboard tile cursor: the arrow keys move the pointer itself from
// tile to tile.
#pragma once
#include <cstdint>

#include "game/board.h"

// Remembered sidestep offsets: the horizontal one is used when moving up or
// down, the vertical one when moving left or right. Each is -1 or +1 and
// flips after a sidestep to the + side, so sidesteps alternate.
extern int16_t cursor_offset_x;
extern int16_t cursor_offset_y;
// Both offsets back to -1 (start-up).
void reset_cursor_offsets();

// Puts the pointer 30 pixels right of and 10 below the top-left corner of
// the picture of a tile at (x, y, z); z = -1 for a grid spot without a tile.
void place_pointer_on_tile(int x, int y, int z);
inline void place_pointer_on_tile(const BoardSpot& s) { place_pointer_on_tile(s.x, s.y, s.z); }

// Directions of move_cursor.
constexpr int CURSOR_UP = 0;
constexpr int CURSOR_LEFT = 1;
constexpr int CURSOR_RIGHT = 2;
constexpr int CURSOR_DOWN = 3;
// Moves the pointer to the next tile in a direction; any other value beeps.
void move_cursor(int direction);
