// The built-in layout, the initial contents of the layout record: 144
// positions on four layers, listed as the layout editor writes them (top
// layer first, then row by row, then column by column).
#include <initializer_list>

#include "game/board.h"

namespace {

// One band of the layout: every listed row of a layer holds a tile in each
// listed column (layout coordinates).
struct Band {
  int layer;
  std::initializer_list<int> rows;
  std::initializer_list<int> columns;
};

constexpr LayoutRecord build_builtin_layout() {
  const Band bands[] = {
      {3, {0, 2, 4, 10, 12, 14}, {0, 28}},
      {2, {0, 2}, {0, 28}},
      {2, {4}, {0, 2, 26, 28}},
      {2, {10}, {0, 2, 26, 28}},
      {2, {12, 14}, {0, 28}},
      {1, {0}, {0, 2, 26, 28}},
      {1, {2, 4}, {0, 2, 4, 24, 26, 28}},
      {1, {6}, {0, 2, 4, 6, 22, 24, 26, 28}},
      {1, {7}, {8, 10, 12, 14, 16, 18, 20}},
      {1, {8}, {0, 2, 4, 6, 22, 24, 26, 28}},
      {1, {10, 12}, {0, 2, 4, 24, 26, 28}},
      {1, {14}, {0, 2, 26, 28}},
      {0, {0}, {0, 2, 26, 28}},
      {0, {2}, {0, 2, 4, 24, 26, 28}},
      {0, {4}, {0, 2, 4, 6, 22, 24, 26, 28}},
      {0, {6}, {0, 2, 4, 6, 8, 20, 22, 24, 26, 28}},
      {0, {7}, {10, 12, 14, 16, 18}},
      {0, {8}, {0, 2, 4, 6, 8, 20, 22, 24, 26, 28}},
      {0, {10}, {0, 2, 4, 6, 22, 24, 26, 28}},
      {0, {12}, {0, 2, 4, 24, 26, 28}},
      {0, {14}, {0, 2, 26, 28}},
  };
  LayoutRecord r{};
  r.start_cursor = {24, 10, 1};
  int n = 0;
  for (const Band& band : bands)
    for (int row : band.rows)
      for (int column : band.columns)
        r.positions[n++] = {static_cast<uint8_t>(column), static_cast<uint8_t>(row),
                            static_cast<uint8_t>(band.layer)};
  r.tile_count = static_cast<uint16_t>(n);
  return r;
}

}  // namespace

constinit LayoutRecord layout = build_builtin_layout();
