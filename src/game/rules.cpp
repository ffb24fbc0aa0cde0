// Free tiles, picking, removing and undoing pairs.
#include "game/rules.h"

#include "data/messages.h"
#include "display/board_draw.h"
#include "display/panel.h"
#include "files/player.h"
#include "game/cursor.h"
#include "media/sound.h"
#include "platform/pointer.h"
#include "ui/toolkit.h"

uint16_t partner_search_flag = 0;

namespace {

// Message numbers.
constexpr int MSG_NO_TILE = 54;
constexpr int MSG_FIRST_NOT_FREE = 55;
constexpr int MSG_SECOND_NOT_FREE = 56;
constexpr int MSG_NO_MATCH = 57;
constexpr int MSG_NO_FREE_PARTNER = 60;
constexpr int MSG_NOTHING_TO_UNDO = 63;

void tell(int n) { show_message(message(n), 0); }

uint8_t value_at(const BoardSpot& s) { return cell_at(s.x, s.y, s.z); }

void draw_tile_at(const BoardSpot& s, int mode) { draw_tile(s.x, s.y, s.z, mode); }

void pick_first_tile() {
  if (pointer_tile.z < 0) {
    tell(MSG_NO_TILE);
    return;
  }
  if (free_sides(pointer_tile) == 0) {
    tell(MSG_FIRST_NOT_FREE);
    return;
  }
  if (!has_free_partner(pointer_tile.x, pointer_tile.y, pointer_tile.z)) {
    // Only the pick mode lets a tile without a free partner be picked.
    if ((game_options & GAME_PICK_MODE) == 0) return;
    if (game_options & GAME_BLINK) tell(MSG_NO_FREE_PARTNER);
  }
  first_pick = pointer_tile;
  play_state = PLAY_ONE_PICKED;
  draw_tile_at(first_pick, 3);
}

void remove_picked_pair() {
  if (sound_options & SOUND_PAIR) snd_play(pair_sound);
  play_state = PLAY_IDLE;
  const MoveRecord record{value_at(first_pick),
                          static_cast<uint8_t>(first_pick.x),  static_cast<uint8_t>(first_pick.y),
                          static_cast<uint8_t>(first_pick.z),  static_cast<uint8_t>(second_pick.x),
                          static_cast<uint8_t>(second_pick.y), static_cast<uint8_t>(second_pick.z)};
  // The history has room for every pair of a full layout; a board with more
  // tiles (only from a damaged saved game) keeps playing without records.
  if (removed_count / 2 < MOVE_HISTORY_SIZE) move_history[removed_count / 2] = record;
  removed_count = static_cast<uint16_t>(removed_count + 2);
  draw_tiles_left_box();
  cell_ref(first_pick.x, first_pick.y, first_pick.z) = EMPTY_POSITION;
  cell_ref(second_pick.x, second_pick.y, second_pick.z) = EMPTY_POSITION;
  draw_tile_at(first_pick, 0);
  draw_tile_at(second_pick, 0);
  if (partner_search_flag) {
    place_pointer_on_tile(first_pick);
  } else {
    locate_pointer_tile();
    place_pointer_on_tile(pointer_tile);
  }
}

void pick_second_tile() {
  if (pointer_tile == first_pick) {
    cancel_picks();
  } else if (pointer_tile.z < 0) {
    tell(MSG_NO_TILE);
  } else if (free_sides(pointer_tile) == 0) {
    tell(MSG_SECOND_NOT_FREE);
  } else if (value_at(pointer_tile) == value_at(first_pick)) {
    second_pick = pointer_tile;
    play_state = PLAY_PAIR_PICKED;
    if (game_options & GAME_PICK_MODE)
      draw_tile_at(second_pick, 3);   // waits for the confirming pick
    else
      remove_picked_pair();
  } else {
    tell(MSG_NO_MATCH);
  }
}

// A move record can be put back when both its places lie on the board; the
// records past those a saved game keeps may hold anything.
bool restorable(const MoveRecord& m) {
  return holds_tile(m.face) && on_board(m.x1, m.y1, m.z1) && on_board(m.x2, m.y2, m.z2);
}

}  // namespace

bool is_uncovered(int x, int y, int z) {
  const uint8_t v = cell_at(x, y, z);
  if (!is_position(v) || !holds_tile(v)) return false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (tile_at(x + dx, y + dy, z + 1)) return false;
  return true;
}

int free_sides(int x, int y, int z) {
  if (!is_uncovered(x, y, z)) return 0;
  int sides = 2;
  for (int side = -2; side <= 2; side += 4) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (tile_at(x + side, y + dy, z)) {
        --sides;
        break;
      }
    }
  }
  return sides;
}

bool find_free_partner(uint8_t face, const BoardSpot& tile, int start_x, int start_y, BoardSpot& found) {
  for (int x = start_x; x <= 30; ++x) {
    for (int y = x == start_x ? start_y : 2; y <= 18; ++y) {
      for (int z = 4; z >= 0; --z) {
        const uint8_t v = cell_at(x, y, z);
        if (!holds_tile(v)) continue;
        if ((v & FACE_BITS) != face || (x == tile.x && y == tile.y && z == tile.z)) break;
        if (free_sides(x, y, z) != 0) {
          found = BoardSpot{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z)};
          return true;
        }
      }
    }
  }
  return false;
}

bool has_free_partner(int x, int y, int z) {
  const BoardSpot tile{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z)};
  BoardSpot found;
  return find_free_partner(cell_at(x, y, z) & FACE_BITS, tile, 2, 2, found);
}

void locate_pointer_tile() {
  int buttons, px, py;
  pointer_get_state(&buttons, &px, &py);
  int col = 0, row = 0;
  for (int k = 5; k >= 0; --k) {
    // Grid cells of layer k are 18 x 18 pixels; the quotients truncate
    // towards zero.
    col = (2 * (px - 50) + 8 * (5 - k)) / 36;
    row = (2 * (py + 19) - 8 * (5 - k)) / 36;
    if (col < 1 || row < 2 || col > 31 || row > 18) {
      pointer_tile = BoardSpot{static_cast<int16_t>(col), static_cast<int16_t>(row), -1};
      return;
    }
    const int spots[4][2] = {{col, row}, {col - 1, row}, {col, row - 1}, {col - 1, row - 1}};
    for (const auto& s : spots) {
      const uint8_t v = cell_at(s[0], s[1], k);
      if (is_position(v) && v != EMPTY_POSITION) {
        pointer_tile = BoardSpot{static_cast<int16_t>(s[0]), static_cast<int16_t>(s[1]), static_cast<int16_t>(k)};
        return;
      }
    }
  }
  // No tile: the grid spot of layer 0, moved onto a nearby position.
  pointer_tile = BoardSpot{static_cast<int16_t>(col), static_cast<int16_t>(row), -1};
  if (is_position(cell_at(col - 1, row, 0))) {
    pointer_tile.x = static_cast<int16_t>(col - 1);
  } else if (is_position(cell_at(col, row - 1, 0))) {
    pointer_tile.y = static_cast<int16_t>(row - 1);
  } else if (is_position(cell_at(col - 1, row - 1, 0))) {
    pointer_tile.x = static_cast<int16_t>(col - 1);
    pointer_tile.y = static_cast<int16_t>(row - 1);
  }
}

void pick_at_pointer() {
  locate_pointer_tile();
  const bool shown = pointer_visible();
  if (shown) pointer_hide();
  switch (play_state) {
    case PLAY_IDLE:
      pick_first_tile();
      break;
    case PLAY_ONE_PICKED:
      pick_second_tile();
      break;
    case PLAY_PAIR_PICKED:
      // Confirmation: any tile removes the waiting pair, empty space drops it.
      if (pointer_tile.z < 0)
        cancel_picks();
      else
        remove_picked_pair();
      break;
    default:
      break;
  }
  draw_hint_boxes();
  if (shown) pointer_show();
}

void cancel_picks() {
  if (partner_search_flag) place_pointer_on_tile(first_pick);
  if (play_state != PLAY_ONE_PICKED && play_state != PLAY_PAIR_PICKED) return;
  const uint16_t was = play_state;
  play_state = PLAY_IDLE;
  const bool shown = pointer_visible();
  if (shown) pointer_hide();
  draw_tile_at(first_pick, 0);
  if (was == PLAY_PAIR_PICKED) draw_tile_at(second_pick, 0);
  if (shown) pointer_show();
  draw_hint_boxes();
}

void undo_last_pair() {
  if (play_state == PLAY_ONE_PICKED || play_state == PLAY_PAIR_PICKED) cancel_picks();
  // Only pairs with a usable record can come back.
  const int index = removed_count / 2 - 1;
  if (index < 0 || index >= MOVE_HISTORY_SIZE || !restorable(move_history[index])) {
    tell(MSG_NOTHING_TO_UNDO);
    return;
  }
  if (sound_options & SOUND_UNDO) snd_play(undo_sound);
  pointer_hide();
  removed_count = static_cast<uint16_t>(index * 2);
  const MoveRecord& m = move_history[index];
  cell_ref(m.x1, m.y1, m.z1) = m.face;
  draw_tile(m.x1, m.y1, m.z1, 0);
  cell_ref(m.x2, m.y2, m.z2) = m.face;
  draw_tile(m.x2, m.y2, m.z2, 0);
  draw_tiles_left_box();
  pointer_show();
}
