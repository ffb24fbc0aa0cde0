// The solver reasons about which tiles of a face end up paired rather than
// about the order of removals. Two facts make that work:
//  - removals only ever free other tiles, so a pair that a solution removes
//    at some point could as well be removed as soon as both its tiles are
//    free;
//  - so for a free pair the choice is only "remove it now" or "never pair
//    these two tiles", and for a face of four tiles the second choice also
//    rules out pairing the other two with each other.
// Pairs that are certain are removed at once; a position is given up when a
// face has no way left to pair its tiles, when nothing can be removed, or
// when even a looser game cannot clear the board with the certain pairs.
#include "support/solver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

namespace {
constexpr int MAX_TILES = 256;
constexpr int VALUES = 64;

struct TileSet {
  std::array<uint64_t, MAX_TILES / 64> bits{};
  bool has(int t) const { return (bits[t >> 6] >> (t & 63)) & 1; }
  void add(int t) { bits[t >> 6] |= uint64_t{1} << (t & 63); }
  void clear(int t) { bits[t >> 6] &= ~(uint64_t{1} << (t & 63)); }
  bool empty() const {
    for (uint64_t w : bits)
      if (w) return false;
    return true;
  }
};

struct Position {
  TileSet present;
  std::vector<std::pair<int, int>> forbidden;   // tile pairs that are never paired (a < b)
  bool is_forbidden(int a, int b) const {
    if (a > b) std::swap(a, b);
    return std::find(forbidden.begin(), forbidden.end(), std::make_pair(a, b)) != forbidden.end();
  }
  bool operator==(const Position& o) const { return present.bits == o.present.bits && forbidden == o.forbidden; }
};

struct PositionHash {
  size_t operator()(const Position& p) const {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (uint64_t w : p.present.bits) h = (h ^ w) * 0xBF58476D1CE4E5B9ull + (h >> 29);
    for (auto [a, b] : p.forbidden) h = (h ^ static_cast<uint64_t>(a * MAX_TILES + b)) * 0x94D049BB133111EBull;
    return static_cast<size_t>(h);
  }
};

struct Tile {
  BoardSpot spot;
  int value;
  std::vector<int> above, left, right;   // tiles that cover it / hold its sides
  // The other way round: tiles it covers, tiles whose left or right side it
  // holds, and all of them together.
  std::vector<int> covers, holds_left, holds_right, held;
};

// The three ways of pairing four tiles r[0..3]: {0,1}{2,3}, {0,2}{1,3}, {0,3}{1,2}.
constexpr int MATCHINGS[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};

class Solver {
 public:
  explicit Solver(long limit) : total_limit_(limit) {}

  // Runs the search again and again with a growing budget and more and more
  // shuffled preferences: a wrong early choice then costs one short run
  // instead of a long walk through everything beneath it. Lost positions
  // found by one run stay known to the next.
  SolveOutcome run() {
    SolveOutcome out;
    if (!load()) return out;   // more tiles than the solver can hold
    Position start;
    for (int t = 0; t < static_cast<int>(tiles_.size()); ++t) start.present.add(t);
    bool solved = false;
    long total = 0;
    for (long budget = 64, round = 0;; budget += budget / 2, ++round) {
      const long left = total_limit_ - total;
      limit_ = std::min(budget, left);
      nodes_ = 0;
      gave_up_ = false;
      noise_ = static_cast<uint32_t>(std::min<long>(round * 2, 24));
      solved = search(start);
      total += nodes_;
      if (solved || !gave_up_ || total >= total_limit_) break;
    }
    nodes_ = total;
    out.nodes = nodes_;
    if (solved) {
      out.result = SolveResult::Solved;
      for (auto [a, b] : path_) out.pairs.push_back(SolverPair{tiles_[a].spot, tiles_[b].spot});
    } else {
      out.result = gave_up_ ? SolveResult::GaveUp : SolveResult::Unsolvable;
    }
    return out;
  }

 private:
  bool load() {
    for (int z = 0; z < BOARD_LAYERS; ++z)
      for (int y = 0; y < BOARD_ROWS; ++y)
        for (int x = 0; x < BOARD_COLUMNS; ++x)
          if (tile_at(x, y, z)) {
            if (static_cast<int>(tiles_.size()) == MAX_TILES) return false;
            index_[cell_index(x, y, z)] = static_cast<int>(tiles_.size());
            tiles_.push_back(Tile{BoardSpot{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z)},
                                  cell_at(x, y, z) & FACE_BITS, {}, {}, {}, {}, {}, {}, {}});
          }
    for (int t = 0; t < static_cast<int>(tiles_.size()); ++t) {
      const int x = tiles_[t].spot.x, y = tiles_[t].spot.y, z = tiles_[t].spot.z;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) link(t, x + dx, y + dy, z + 1, &Tile::above, &Tile::covers);
        link(t, x - 2, y + dy, z, &Tile::left, &Tile::holds_left);
        link(t, x + 2, y + dy, z, &Tile::right, &Tile::holds_right);
      }
    }
    return true;
  }

  void link(int t, int x, int y, int z, std::vector<int> Tile::*list, std::vector<int> Tile::*reverse) {
    if (!tile_at(x, y, z)) return;
    const int other = index_[cell_index(x, y, z)];
    (tiles_[t].*list).push_back(other);
    (tiles_[other].*reverse).push_back(t);
    tiles_[other].held.push_back(t);
  }

  static bool any_in(const TileSet& s, const std::vector<int>& list) {
    for (int t : list)
      if (s.has(t)) return true;
    return false;
  }

  bool is_free(const TileSet& s, int t) const {
    const Tile& tile = tiles_[t];
    return s.has(t) && !any_in(s, tile.above) && (!any_in(s, tile.left) || !any_in(s, tile.right));
  }

  // What is known about one face in a position.
  struct Face {
    std::vector<int> left;      // remaining tiles
    int matchings = 0;          // four tiles: bit m set when MATCHINGS[m] is still possible
  };

  // Fills faces; false when some face can no longer be paired.
  bool study(const Position& p, std::array<Face, VALUES>& faces) const {
    for (int t = 0; t < static_cast<int>(tiles_.size()); ++t)
      if (p.present.has(t)) faces[tiles_[t].value].left.push_back(t);
    for (Face& f : faces) {
      const auto& r = f.left;
      if (r.size() % 2) return false;
      if (r.size() == 2 && p.is_forbidden(r[0], r[1])) return false;
      if (r.size() == 4) {
        for (int m = 0; m < 3; ++m) {
          const int* k = MATCHINGS[m];
          if (!p.is_forbidden(r[k[0]], r[k[1]]) && !p.is_forbidden(r[k[2]], r[k[3]])) f.matchings |= 1 << m;
        }
        if (f.matchings == 0) return false;
      }
    }
    return true;
  }

  // A pair the rest of the game can use: not ruled out, and for four tiles
  // part of a pairing still possible.
  static bool pair_possible(const Position& p, const Face& f, int a, int b) {
    if (p.is_forbidden(a, b)) return false;
    if (f.left.size() != 4) return true;
    const int ia = static_cast<int>(std::find(f.left.begin(), f.left.end(), a) - f.left.begin());
    const int ib = static_cast<int>(std::find(f.left.begin(), f.left.end(), b) - f.left.begin());
    for (int m = 0; m < 3; ++m) {
      if (!(f.matchings >> m & 1)) continue;
      const int* k = MATCHINGS[m];
      if ((k[0] == ia && k[1] == ib) || (k[1] == ia && k[0] == ib) || (k[2] == ia && k[3] == ib) ||
          (k[3] == ia && k[2] == ib))
        return true;
    }
    return false;
  }

  // Pairs that are certain, when both their tiles are free: the last two of
  // a face, four free tiles at once, or a face with one pairing left.
  bool find_certain_pair(const Position& p, const std::array<Face, VALUES>& faces, int& a, int& b) const {
    for (const Face& f : faces) {
      const auto& r = f.left;
      if (r.size() == 2) {
        if (is_free(p.present, r[0]) && is_free(p.present, r[1])) {
          a = r[0], b = r[1];
          return true;
        }
      } else if (r.size() == 4) {
        bool all_free = true;
        for (int t : r) all_free = all_free && is_free(p.present, t);
        const bool single = (f.matchings & (f.matchings - 1)) == 0;
        if (!all_free && !single) continue;
        for (int m = 0; m < 3; ++m) {
          if (!(f.matchings >> m & 1)) continue;
          const int* k = MATCHINGS[m];
          for (int half = 0; half < 4; half += 2) {
            if (is_free(p.present, r[k[half]]) && is_free(p.present, r[k[half + 1]])) {
              a = r[k[half]], b = r[k[half + 1]];
              return true;
            }
          }
          break;
        }
      }
    }
    return false;
  }

  // A quick test of a position against a looser game, in which a tile may
  // go alone once it is free and one of its possible partners is free or
  // gone. If even that cannot clear the board, the position is lost (covers
  // or rows that pairs block in a circle).
  bool stuck(const Position& p, const std::array<Face, VALUES>& faces) const {
    const int n = static_cast<int>(tiles_.size());
    // Possible partners of each tile; faces of more than four tiles (only on
    // hand-made boards) let their tiles go without one.
    std::array<std::array<int16_t, 3>, MAX_TILES> partners;
    std::array<uint8_t, MAX_TILES> unrestricted{};
    std::vector<int> work;
    work.reserve(4 * MAX_TILES);
    int left = 0;
    for (const Face& f : faces) {
      for (int t : f.left) {
        ++left;
        work.push_back(t);
        partners[t].fill(-1);
        if (f.left.size() > 4) {
          unrestricted[t] = 1;
          continue;
        }
        int k = 0;
        for (int q : f.left)
          if (q != t && pair_possible(p, f, t, q)) partners[t][k++] = static_cast<int16_t>(q);
      }
    }
    // Present neighbours above, on the left and on the right of each tile.
    TileSet s = p.present;
    std::array<uint8_t, MAX_TILES> above{}, on_left{}, on_right{};
    for (int t = 0; t < n; ++t) {
      if (!s.has(t)) continue;
      for (int c : tiles_[t].covers) ++above[c];
      for (int r : tiles_[t].holds_left) ++on_left[r];
      for (int l : tiles_[t].holds_right) ++on_right[l];
    }
    auto free = [&](int t) { return s.has(t) && above[t] == 0 && (on_left[t] == 0 || on_right[t] == 0); };
    auto may_go = [&](int t) {
      if (!free(t)) return false;
      if (unrestricted[t]) return true;
      for (int q : partners[t])
        if (q >= 0 && (!s.has(q) || free(q))) return true;
      return false;
    };
    while (!work.empty()) {
      const int t = work.back();
      work.pop_back();
      if (!may_go(t)) continue;
      s.clear(t);
      --left;
      const Tile& gone = tiles_[t];
      for (int c : gone.covers) --above[c];
      for (int r : gone.holds_left) --on_left[r];
      for (int l : gone.holds_right) --on_right[l];
      // Whatever t held may go now, and so may the partners of those and
      // of t.
      for (int q : partners[t])
        if (q >= 0 && s.has(q)) work.push_back(q);
      for (int h : gone.held) {
        if (!s.has(h)) continue;
        work.push_back(h);
        for (int q : partners[h])
          if (q >= 0 && s.has(q)) work.push_back(q);
      }
    }
    return left > 0;
  }

  // Tiles that a removal of a and b sets free.
  int freed_by(TileSet s, int a, int b) const {
    s.clear(a);
    s.clear(b);
    int n = 0;
    for (int t : {a, b})
      for (int h : tiles_[t].held) n += is_free(s, h);
    return n;
  }

  static void remove_pair(Position& p, int a, int b) {
    p.present.clear(a);
    p.present.clear(b);
    std::erase_if(p.forbidden, [&](const std::pair<int, int>& f) {
      return !p.present.has(f.first) || !p.present.has(f.second);
    });
  }

  struct Candidate {
    int a, b, score;
  };

  // Free pairs that the rest of the game may still use, best first.
  std::vector<Candidate> candidates(const Position& p, const std::array<Face, VALUES>& faces) {
    std::vector<Candidate> list;
    for (const Face& f : faces) {
      std::vector<int> free;
      for (int t : f.left)
        if (is_free(p.present, t)) free.push_back(t);
      for (size_t i = 0; i < free.size(); ++i)
        for (size_t j = i + 1; j < free.size(); ++j) {
          const int a = free[i], b = free[j];
          if (!pair_possible(p, f, a, b)) continue;
          const int score = freed_by(p.present, a, b) * 8 +
                            static_cast<int>(tiles_[a].held.size() + tiles_[b].held.size()) +
                            static_cast<int>(noise() % (noise_ + 1));
          list.push_back(Candidate{a, b, score});
        }
    }
    std::stable_sort(list.begin(), list.end(), [](const Candidate& x, const Candidate& y) { return x.score > y.score; });
    return list;
  }

  bool lost(const Position& p) const {
    std::array<Face, VALUES> faces;
    return !study(p, faces) || stuck(p, faces);
  }

  static Position refusing(Position p, int a, int b) {
    p.forbidden.emplace_back(std::min(a, b), std::max(a, b));
    std::sort(p.forbidden.begin(), p.forbidden.end());
    return p;
  }

  bool search(Position p) {
    const size_t depth = path_.size();
    auto fail = [&] {
      path_.resize(depth);
      return false;
    };
    if (++nodes_ > limit_) {
      gave_up_ = true;
      return fail();
    }
    std::vector<Candidate> list;
    for (;;) {
      std::array<Face, VALUES> faces;
      if (!study(p, faces)) return fail();
      if (p.present.empty()) return true;
      int a, b;
      if (find_certain_pair(p, faces, a, b)) {
        path_.emplace_back(a, b);
        remove_pair(p, a, b);
        continue;
      }
      if (dead_.count(p) || stuck(p, faces)) return fail();
      list = candidates(p, faces);
      // A pair whose removal loses at once is never to be paired; a pair
      // whose refusal loses at once must be removed now. What a test finds
      // stays true after later removals and refusals, so one pass does.
      bool settled = false;
      for (const Candidate& c : list) {
        if (p.is_forbidden(c.a, c.b)) continue;
        Position taken = p;
        remove_pair(taken, c.a, c.b);
        if (lost(taken)) {
          p = refusing(p, c.a, c.b);
          settled = true;
        } else if (lost(refusing(p, c.a, c.b))) {
          path_.emplace_back(c.a, c.b);
          p = taken;
          settled = true;
          break;
        }
      }
      // A way of pairing a face that loses at once is ruled out.
      for (const Face& f : faces) {
        if (f.left.size() != 4 || (f.matchings & (f.matchings - 1)) == 0) continue;
        if (!p.present.has(f.left[0]) || !p.present.has(f.left[1]) || !p.present.has(f.left[2]) ||
            !p.present.has(f.left[3]))
          continue;
        for (int m = 0; m < 3; ++m) {
          if (!(f.matchings >> m & 1)) continue;
          Position only = p;
          for (int o = 0; o < 3; ++o)
            if (o != m && (f.matchings >> o & 1)) only = refusing(only, f.left[MATCHINGS[o][0]], f.left[MATCHINGS[o][1]]);
          if (lost(only)) {
            p = refusing(p, f.left[MATCHINGS[m][0]], f.left[MATCHINGS[m][1]]);
            settled = true;
          }
        }
      }
      if (!settled) break;
    }
    if (list.empty()) {
      dead_.insert(p);
      return fail();
    }
    const Candidate best = list.front();
    const size_t base = path_.size();
    Position taken = p;
    remove_pair(taken, best.a, best.b);
    path_.emplace_back(best.a, best.b);
    if (search(taken)) return true;
    path_.resize(base);
    if (gave_up_) return fail();
    if (search(refusing(p, best.a, best.b))) return true;
    if (!gave_up_) dead_.insert(p);
    return fail();
  }

  uint32_t noise() {
    random_ = random_ * 1103515245u + 12345u;
    return random_ >> 16;
  }

  long total_limit_;
  long limit_ = 0;
  long nodes_ = 0;
  uint32_t random_ = 1;
  uint32_t noise_ = 0;
  bool gave_up_ = false;
  std::vector<Tile> tiles_;
  int index_[BOARD_CELLS] = {};
  std::vector<std::pair<int, int>> path_;
  std::unordered_set<Position, PositionHash> dead_;
};

}  // namespace

SolveOutcome solve_board(long node_limit) {
  Solver solver(node_limit);
  return solver.run();
}
