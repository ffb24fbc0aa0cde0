// The rules of play: free tiles, matching, picking with the pointer,
// removing a pair, undo.
#pragma once
#include <cstdint>

#include "game/board.h"

// Non-zero while second_pick is a partner proposed by the partner search;
// the main loop clears it after each pick command and before the cancels.
extern uint16_t partner_search_flag;

// True when (x, y, z) holds a tile and none of the nine cells around its
// anchor on the layer above does.
bool is_uncovered(int x, int y, int z);
// 0 when the tile is not free; otherwise the number of open sides (1 or 2).
// Tiles half a row up or down count as neighbours on a side.
int free_sides(int x, int y, int z);
inline int free_sides(const BoardSpot& s) { return free_sides(s.x, s.y, s.z); }
// True when some other free tile shows the same face.
bool has_free_partner(int x, int y, int z);
// The first free tile of the given face other than `tile`, looking through
// columns start_x..30 (rows from start_y in the first of them, from 2 in
// the others, up to 18) and at each anchor from layer 4 down; the first
// tile met at an anchor ends the look there unless it shows the face but
// is not free.
bool find_free_partner(uint8_t face, const BoardSpot& tile, int start_x, int start_y, BoardSpot& found);

// Sets pointer_tile to the topmost tile whose face lies under the pointer.
void locate_pointer_tile();
// The select command: picks the tile under the pointer, removes a pair or
// refuses with a message.
void pick_at_pointer();
// Drops the picks and draws the tiles plain again.
void cancel_picks();
// Puts the last removed pair back.
void undo_last_pair();
