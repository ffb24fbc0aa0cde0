// End-to-end runs of the game for the dialog tests: every session copies
// the game folder into a fresh, short temporary directory (so player files
// and the configuration never leak from one test to the next), runs the
// game there with a script, and reads back the screenshots it took and the
// files it wrote.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "display/screen_oracle.h"
#include "support/png_read.h"
#include "support/run_program.h"

// Script lines that make a new player "Tester" on a first start and leave
// the help pages shown to a new player at once.
extern const char* const NEW_PLAYER;

class GameSession {
 public:
  GameSession();
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Runs the game; shots and logs named relatively land in the work folder.
  RunResult run(const std::string& script, const RunOptions& options = {});
  // A file of the game folder (player files, the configuration).
  std::string game_file(const std::string& name) const { return game_dir_ + "/" + name; }
  // A file of the work folder (script, screenshots, sound log).
  std::string work_file(const std::string& name) const { return work_.file(name); }
  // A screenshot taken by the last run; fails the test when missing.
  RgbImage shot(const std::string& name) const;
  // The whole contents of a file of the game folder.
  std::vector<uint8_t> game_bytes(const std::string& name) const;

 private:
  std::string game_dir_;
  TempDir work_;
};

// Little-endian word of a file's bytes (0 beyond its end).
uint16_t word_at(const std::vector<uint8_t>& bytes, size_t offset);

// How many times a sound log ("tick divisor duration" lines) started the
// note (divisor, duration); the error beep is (500, 2).
size_t notes_started(const std::string& log, int divisor, int duration);

// Places in a player file.
constexpr size_t PLY_SOUND_OPTIONS = 2574;
constexpr size_t PLY_GAME_OPTIONS = 2576;
constexpr size_t PLY_RECORD_COUNT = 2578;
constexpr size_t PLY_HEADER_SIZE = 3734;
constexpr size_t STATS_GAME_IN_PROGRESS = 12;
constexpr size_t STATS_WON_COUNT = 18;
constexpr size_t STATS_BITMAP = 20;

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);
// What a colour index of the standard palette looks like on the screen.
Rgb shown_colour(int index);
Rgb pixel(const RgbImage& image, int x, int y);

// Compares the rectangle of a screenshot with a painted canvas (through
// the standard palette), leaving out the 16 x 16 cursor box whose top-left
// corner is (cursor_x, cursor_y) (none when negative). Returns the number
// of differing pixels and describes the first few in *report.
int count_shot_differences(const RgbImage& shot, const Canvas& want, int x, int y, int w, int h,
                           std::string* report, int cursor_x = -1, int cursor_y = -1);

// Paints a centred label the way the dialogs draw one.
void paint_centred_label(Canvas& c, int cx, int y, const std::string& text, const uint8_t* font);
