// Small helpers shared by the board drawing and the side panel: where a
// tile's picture lies on the screen and hiding the pointer around a
// drawing.
#pragma once
#include <cstdint>

#include "platform/pointer.h"

// Top-left pixel of the 40 x 40 picture of the tile anchored at board
// (x, y, z). Whole tiles are 36 pixels apart, half-tile steps 16 (then 20
// to the next whole tile); each layer sits 4 pixels further right and up.
// (v & 1 keeps the pattern going for the margin's negative neighbours.)
inline int tile_screen_x(int x, int z) { return 18 * x - 2 * (x & 1) + 4 * z + 26; }
inline int tile_screen_y(int y, int z) { return 18 * y - 2 * (y & 1) - 4 * z + 1; }

// Hides the pointer for the lifetime of the object if it was shown.
struct PointerHidden {
  bool was_shown = pointer_visible();
  PointerHidden() {
    if (was_shown) pointer_hide();
  }
  ~PointerHidden() {
    if (was_shown) pointer_show();
  }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;
};
