// The default music files compile with the program's own compiler, fit the
// music buffer, and play the melodies they are meant to.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "media/sound.h"

namespace {

struct Note {
  int index;      // semitone index of the note table, -1 for a rest
  int duration;   // ticks
  bool operator==(const Note&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Note& n) { return os << "(" << n.index << ", " << n.duration << ")"; }

struct Compiled {
  bool ok = false;
  std::vector<Note> notes;
  uint16_t line = 0, column = 0;
};

Compiled compile(const std::string& name, int capacity) {
  std::ifstream in(std::string(QUARDENT_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string source = text.str().substr(0, MUSIC_TEXT_LIMIT);
  EXPECT_FALSE(source.empty()) << name << " is missing";
  std::vector<uint16_t> list(2 * static_cast<size_t>(capacity), 0xABCD);
  Compiled c;
  c.ok = mus_compile(source.data(), list.data(), static_cast<int>(source.size()), capacity, &c.line, &c.column) != 0;
  for (size_t i = 0; list[i] != NOTE_END; i += 2) {
    int index = -1;
    if (list[i] != NOTE_REST) {
      for (int k = 0; k < NOTE_DIVISOR_COUNT; ++k)
        if (note_divisors[k] == list[i]) index = k;
      EXPECT_GE(index, 0) << "divisor " << list[i] << " is no note of the table";
    }
    c.notes.push_back({index, list[i + 1]});
  }
  return c;
}

int total_ticks(const std::vector<Note>& notes) {
  int t = 0;
  for (const Note& n : notes) t += n.duration;
  return t;
}

// Semitone indices: O4 A is 36 (440 Hz); the octave runs A to G#.
constexpr int A4 = 36, B4 = 38, C5 = 39, D5 = 41, DS5 = 42, E5 = 43, C4 = 27, E4 = 31, GS4 = 35;

TEST(DefaultMusic, BothFilesCompileAndFitTheMusicBuffer) {
  for (const char* name : {"FURELISE.MUS", "HALLELUJ.MUS"}) {
    const Compiled whole = compile(name, 4096);
    EXPECT_TRUE(whole.ok) << name << ": error at line " << whole.line << ", column " << whole.column;
    EXPECT_LE(whole.notes.size(), static_cast<size_t>(MUSIC_CAPACITY - 1)) << name << " does not fit";
    const Compiled buffer = compile(name, MUSIC_CAPACITY);
    EXPECT_EQ(buffer.notes, whole.notes) << name;
  }
}

TEST(DefaultMusic, FurEliseOpensWithItsThemeAndKeepsTheThreeEightBars) {
  const std::vector<Note> notes = compile("FURELISE.MUS", MUSIC_CAPACITY).notes;
  // E D# | E D# E B D C | A . C E A | B . E G# B
  const std::vector<Note> opening = {{E5, 3}, {DS5, 3}, {E5, 3}, {DS5, 3}, {E5, 3},  {B4, 3},  {D5, 3},
                                     {C5, 3}, {A4, 6},  {-1, 3}, {C4, 3},  {E4, 3},  {A4, 3},  {B4, 6},
                                     {-1, 3}, {E4, 3},  {GS4, 3}, {B4, 3}};
  ASSERT_GE(notes.size(), opening.size());
  EXPECT_EQ(std::vector<Note>(notes.begin(), notes.begin() + static_cast<long>(opening.size())), opening);
  // A two-sixteenth pickup, then whole bars of 18 ticks; it ends on a long A.
  EXPECT_EQ(total_ticks(notes) % 18, 6);
  EXPECT_EQ(notes.back(), (Note{A4, 18}));
}

TEST(DefaultMusic, HallelujahOpensWithItsCallAndKeepsFourFourBars) {
  const std::vector<Note> notes = compile("HALLELUJ.MUS", MUSIC_CAPACITY).notes;
  // Hal-le-lu-jah: a dotted quarter D, down a fourth, up a step, back.
  const std::vector<Note> opening = {{D5, 18}, {A4, 6}, {B4, 6}, {A4, 6}, {-1, 12}};
  ASSERT_GE(notes.size(), opening.size());
  EXPECT_EQ(std::vector<Note>(notes.begin(), notes.begin() + 5), opening);
  EXPECT_EQ(total_ticks(notes) % 48, 0);
  EXPECT_EQ(notes.back(), (Note{D5, 24}));
  // Notes repeated at one pitch are parted by a rest, so each is heard.
  for (size_t i = 1; i < notes.size(); ++i) {
    if (notes[i].index >= 0) {
      EXPECT_NE(notes[i].index, notes[i - 1].index) << "note " << i;
    }
  }
}

}  // namespace
