// The layout editor's pointer: a tile outline with a small arrow in its
// upper right part that points at the pointer's spot. Two one-bit masks of
// 32 x 32 pixels, 4 bytes per row (the leftmost pixel in the top bit): the
// AND mask keeps the screen where its bit is set, the OR mask then lights
// its set pixels in colour 15.
#pragma once
#include <cstdint>

constexpr int LAYOUT_POINTER_SIZE = 32;
constexpr int LAYOUT_POINTER_MASK_BYTES = LAYOUT_POINTER_SIZE * LAYOUT_POINTER_SIZE / 8;  // 128

struct LayoutPointerMask {
  uint8_t bytes[LAYOUT_POINTER_MASK_BYTES];
};

extern const LayoutPointerMask layout_pointer_and_mask;
extern const LayoutPointerMask layout_pointer_or_mask;
