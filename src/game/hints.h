// Hints: counting the possible moves, showing them group by group, and
// proposing partners for a picked tile.
#pragma once

#include "game/board.h"

// One entry per pair of free tiles with equal faces: at most six pairs for
// each of 42 faces.
constexpr int MOVE_LIST_SIZE = 252;
extern MoveRecord move_list[MOVE_LIST_SIZE];

// Fills list with the possible moves, in the order of the layout's
// positions; returns their number.
int list_moves(MoveRecord* list);
// Tells the player how many moves there are.
void count_moves();
// Shows the n moves of move_list (filled by list_moves), all free tiles of
// one face at a time, from the end of the list backwards.
void show_all_moves(int n);
// With a tile picked: proposes the next free partner in column order,
// wrapping around after an earlier proposal.
void propose_partner();
