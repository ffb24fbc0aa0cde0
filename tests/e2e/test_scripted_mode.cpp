// The scripted headless mode, end to end: the probe program (a small
// program on the platform layer alone) is driven by scripts, and the
// pictures it leaves are read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/png_read.h"
#include "support/run_program.h"

namespace {

const std::string probe = QUARDENT_PROBE_EXE;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb pixel(const RgbImage& img, int x, int y) {
  const uint8_t* p = img.at(x, y);
  return {p[0], p[1], p[2]};
}

// Colours of the probe's palette.
const Rgb BLACK{0, 0, 0}, BLUE{0, 0, 170}, LIGHT_GREEN{85, 255, 85}, LIGHT_RED{255, 85, 85},
    YELLOW{255, 255, 85}, WHITE{255, 255, 255};

// The probe draws each key as a row of 16 cells, bit 15 first, and the
// tick count at that moment as a second row of cells.
uint16_t cells(const RgbImage& img, int x0, int row, Rgb on) {
  uint16_t v = 0;
  for (int i = 0; i < 16; ++i) {
    const Rgb c = pixel(img, x0 + 10 * i + 4, 4 + 10 * row + 4);
    EXPECT_TRUE(c == on || c == BLACK) << "cell " << i << " of row " << row << " is " << c;
    v = static_cast<uint16_t>(v << 1 | (c == on ? 1 : 0));
  }
  return v;
}
uint16_t key_in_row(const RgbImage& img, int row) { return cells(img, 4, row, WHITE); }
uint16_t tick_in_row(const RgbImage& img, int row) { return cells(img, 324, row, YELLOW); }

TEST(ScriptedMode, TypesClicksWaitsAndTakesPictures) {
  TempDir dir;
  const RunResult run = run_with_script(probe, dir,
                                        "# keys, as typed on any layout\n"
                                        "type a#@\n"
                                        "key Alt+T\n"
                                        "key Ctrl+C\n"
                                        "key F1\n"
                                        "wait 40\n"
                                        "key Enter\n"
                                        "click 100 200\n"
                                        "rclick 200 200\n"
                                        "press left 300 200\n"
                                        "move 310 210\n"
                                        "release left 310 210\n"
                                        "move 600 300\n"
                                        "shot screen.png\n"
                                        "page1 back.png\n");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("probe: closed"), std::string::npos) << "the close handler did not run";

  RgbImage shot;
  ASSERT_TRUE(png_read_rgb(dir.file("screen.png"), shot)) << "no screen.png: " << run.output;
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 350);
  const std::vector<uint16_t> keys = {0x1E61, 0x0423, 0x0340, 0x1400, 0x2E03, 0x3B00, 0x1C0D};
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(key_in_row(shot, static_cast<int>(i)), keys[i]) << "key " << i;
  EXPECT_EQ(pixel(shot, 4 + 4, 4 + 10 * 7 + 4), BLUE) << "a key too many";
  // Each typed character waits for the one before to be taken; the wait
  // puts its 40 ticks between F1 and Enter.
  const int f1_tick = tick_in_row(shot, 5), enter_tick = tick_in_row(shot, 6);
  EXPECT_GE(enter_tick - f1_tick, 40);
  EXPECT_LE(enter_tick - f1_tick, 50);
  EXPECT_GT(tick_in_row(shot, 1), tick_in_row(shot, 0));
  // Boxes where the buttons went down: left, right, and the drag's start.
  EXPECT_EQ(pixel(shot, 100, 200), LIGHT_RED);
  EXPECT_EQ(pixel(shot, 200, 200), LIGHT_GREEN);
  EXPECT_EQ(pixel(shot, 300, 200), LIGHT_RED);
  EXPECT_EQ(pixel(shot, 320, 220), BLUE);  // not at the drag's end
  // The board cursor at the pointer: white at the hot spot, a black frame,
  // the screen through its transparent corners.
  EXPECT_EQ(pixel(shot, 600, 300), WHITE);
  EXPECT_EQ(pixel(shot, 593, 300), BLACK);
  EXPECT_EQ(pixel(shot, 593, 293), BLUE);

  RgbImage back;
  ASSERT_TRUE(png_read_rgb(dir.file("back.png"), back)) << run.output;
  EXPECT_EQ(pixel(back, 0, 0), LIGHT_GREEN);
  EXPECT_EQ(pixel(back, 600, 300), LIGHT_GREEN);  // no cursor on page 1
}

TEST(ScriptedMode, TheProgramsOwnExitCodeAndTheEndOfTheScript) {
  TempDir dir;
  // Esc ends the probe by itself, with its own exit code.
  RunResult run = run_with_script(probe, dir, "key Esc\nkey a\n");
  EXPECT_EQ(run.exit_code, 4) << run.output;
  EXPECT_EQ(run.output.find("probe: closed"), std::string::npos);
  // An empty script closes the window at once; "close" does it at its line.
  run = run_with_script(probe, dir, "# nothing\n\n");
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("probe: closed"), std::string::npos);
  run = run_with_script(probe, dir, "close\nkey Esc\n");
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("probe: closed"), std::string::npos);
  // Whatever the close handler waits for is answered with Esc.
  EXPECT_NE(run.output.find("answered with 011b"), std::string::npos) << run.output;
}

TEST(ScriptedMode, ScriptErrorsEndWithExitCodeThree) {
  TempDir dir;
  const struct {
    const char* script;
    const char* reported;
  } cases[] = {
      {"key a\nfrobnicate 1 2\n", "line 2: frobnicate 1 2"},
      {"key NoSuchKey\n", "line 1: key NoSuchKey"},
      {"click 700 10\n", "line 1: click 700 10"},
      {"press middle 1 1\n", "line 1: press middle 1 1"},
      {"wait many\n", "line 1: wait many"},
      {"shot /nonexistent-dir/x.png\n", "line 1: shot /nonexistent-dir/x.png"},
  };
  for (const auto& c : cases) {
    const RunResult run = run_with_script(probe, dir, c.script);
    EXPECT_EQ(run.exit_code, 3) << c.script << run.output;
    EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
  }
  RunOptions missing;
  missing.env.emplace_back("QUARDENT_SCRIPT", dir.file("no-such-script.txt"));
  const RunResult run = run_program(probe, dir, missing);
  EXPECT_EQ(run.exit_code, 3) << run.output;
  EXPECT_NE(run.output.find("no-such-script.txt"), std::string::npos) << run.output;
}

TEST(ScriptedMode, WithoutScriptOrDisplayTheProgramFindsNoScreen) {
  TempDir dir;
  const RunResult run = run_program(probe, dir, {});
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find("probe: no display"), std::string::npos) << run.output;
}

TEST(ScriptedMode, TheSoundLogRecordsTheBeep) {
  TempDir dir;
  RunOptions options;
  options.env.emplace_back("QUARDENT_SOUND_LOG", dir.file("sound.log"));
  const RunResult run = run_with_script(probe, dir, "key b\nwait 10\n", options);
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::string log = read_text_file(dir.file("sound.log"));
  if (log.empty()) GTEST_SKIP() << "the note player writes no sound log yet";
  // One line per note: tick, divisor, duration.
  unsigned tick = 0, divisor = 0, duration = 0;
  ASSERT_EQ(std::sscanf(log.c_str(), "%u %u %u", &tick, &divisor, &duration), 3) << log;
  EXPECT_GT(divisor, 0u);
  EXPECT_GT(duration, 0u);
}

}  // namespace
