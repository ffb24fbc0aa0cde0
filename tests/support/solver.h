// A solver for dealt boards, for tests: finds an order of pairs that clears
// the board under the program's rules (a tile is free when nothing lies on
// the nine cells around its anchor one layer up and its left or its right
// side is open; pairs have equal cell values).
#pragma once
#include <vector>

#include "game/board.h"

struct SolverPair {
  BoardSpot first, second;
};

enum class SolveResult {
  Solved,       // pairs clear the board
  Unsolvable,   // the search ran out of moves everywhere
  GaveUp,       // the node budget was spent
};

struct SolveOutcome {
  SolveResult result = SolveResult::GaveUp;
  std::vector<SolverPair> pairs;   // in the order of removal (when solved)
  long nodes = 0;                  // positions examined
};

// Solves the tiles on the global board as they stand now (the board is
// left unchanged). Depth-first with forced moves, move ordering and a memo
// of dead positions; node_limit bounds the effort.
SolveOutcome solve_board(long node_limit = 2000);
