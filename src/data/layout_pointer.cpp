// The layout editor's pointer as a picture: "." lets the screen show
// through, "+" is a black pixel and "#" a white one. The picture is turned
// into the AND and OR masks at compile time.
#include "data/layout_pointer.h"

namespace {

constexpr const char* picture[LAYOUT_POINTER_SIZE] = {
    "....+++++++++++++++++++++++++++.",
    "...+###########################+",
    "..+##+++++++++++++++++++++++++#+",
    ".+#+#+.......................+#+",
    "+#++#+...............++......+#+",
    "+#++#+..............+##++....+#+",
    "+#++#+..............+####++..+#+",
    "+#++#+..............+######+++#+",
    "+#++#+..............+########+#+",
    "+#++#+..............+######+++#+",
    "+#++#+..............+####++..+#+",
    "+#++#+..............+##++....+#+",
    "+#++#+...............++......+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+.......................+#+",
    "+#++#+++++++++++++++++++++++++#+",
    "+#++###########################+",
    "+#+#+++++++++++++++++++++++++#+.",
    "+##+++++++++++++++++++++++++#+..",
    "+###########################+...",
    ".+++++++++++++++++++++++++++....",
};

// AND: set where the screen shows through. OR: set where the pixel is white.
constexpr LayoutPointerMask make_mask(bool or_mask) {
  LayoutPointerMask m{};
  for (int row = 0; row < LAYOUT_POINTER_SIZE; ++row) {
    for (int col = 0; col < LAYOUT_POINTER_SIZE; ++col) {
      const char c = picture[row][col];
      if (c != '.' && c != '+' && c != '#') throw "the pointer picture holds an unknown pixel";
      const bool set = or_mask ? c == '#' : c == '.';
      if (set) m.bytes[row * 4 + col / 8] |= static_cast<uint8_t>(0x80 >> (col % 8));
    }
    if (picture[row][LAYOUT_POINTER_SIZE] != '\0') throw "a row of the pointer picture is not 32 pixels";
  }
  return m;
}

}  // namespace

constinit const LayoutPointerMask layout_pointer_and_mask = make_mask(false);
constinit const LayoutPointerMask layout_pointer_or_mask = make_mask(true);
