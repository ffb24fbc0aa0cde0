// The win celebration: the launch and flight arithmetic of one rocket,
// the burst drawn on a page of this process, and, in the real program, a
// celebration in progress, its early end by a key or a button, and the
// win music.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/celebration.h"
#include "frame/frame_session.h"
#include "platform/gr.h"
#include "platform/pointer.h"
#include "platform/video.h"

namespace {

// The places a rocket's passes draw at, from launch to the last pass.
std::vector<RocketPass> flight(Rocket r) {
  std::vector<RocketPass> passes;
  RocketPass p;
  bool more = true;
  while (more && passes.size() < 100) {
    more = rocket_pass(r, &p);
    passes.push_back(p);
  }
  return passes;
}

}  // namespace

TEST(Celebration, TheLaunchOfTheStraightestAndTheFlattestRocket) {
  const Rocket straight = launch_rocket(0, false, 2);
  EXPECT_EQ(straight.x, 300);
  EXPECT_EQ(straight.y, 310);
  EXPECT_EQ(straight.vx, 0.0f);
  EXPECT_EQ(straight.vy, -36.0f);
  // Straight up, two half steps of 36 and 34, then 32 and 30, ...
  const std::vector<RocketPass> up = flight(straight);
  ASSERT_EQ(up.size(), 3u);
  const int want[3][4] = {{300, 310, 300, 274}, {300, 240, 300, 208}, {300, 178, 300, 150}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(up[i].x0, want[i][0]);
    EXPECT_EQ(up[i].y0, want[i][1]);
    EXPECT_EQ(up[i].x1, want[i][2]);
    EXPECT_EQ(up[i].y1, want[i][3]);
  }

  for (const bool left : {false, true}) {
    const Rocket flat = launch_rocket(15, left, 5);
    EXPECT_FLOAT_EQ(flat.vy, -std::sqrt(304.0f));
    EXPECT_EQ(flat.vx, left ? -30.0f : 30.0f);
    // 30 pixels sideways every half step; upwards 17.4 cut to 17, then
    // 15.4 cut to 15 from the new place.
    const std::vector<RocketPass> p = flight(flat);
    const int side = left ? -30 : 30;
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0].x0, 300);
    EXPECT_EQ(p[0].x1, 300 + side);
    EXPECT_EQ(p[1].x0, 300 + 2 * side);
    EXPECT_EQ(p[1].x1, 300 + 3 * side);
    EXPECT_EQ(p[0].y1, 292);
    EXPECT_EQ(p[1].y0, 276);
  }
  // Every tilt climbs at launch: the speed under the square root stays
  // positive and the first pass always flies.
  for (int a = 0; a < 16; ++a) {
    const Rocket r = launch_rocket(a, false, 0);
    EXPECT_LT(r.vy, -6.0f) << a;
    EXPECT_EQ(r.vx, 2.0f * static_cast<float>(a)) << a;
  }
}

TEST(Celebration, ABudgetOfSAllowsSPlusOnePassesWhileTheRocketClimbs) {
  const struct {
    int a, budget;
    size_t passes;
  } cases[] = {
      {0, 0, 1}, {0, 2, 3}, {0, 5, 6},
      // vy -36 + 4k stays below -6 for seven passes: the budget ends first.
      {15, 5, 3},  // -17.4, -13.4, -9.4, then -5.4 ends the flight
      {15, 1, 2},
      {14, 5, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(flight(launch_rocket(c.a, false, c.budget)).size(), c.passes) << "a " << c.a << " budget " << c.budget;
}

TEST(Celebration, TheBurstIsOneHundredLinesToEveryFourthPointOfTheDiamond) {
  vid_set_mode(16);
  vid_set_draw_page(0);
  std::memset(vid_page(0), 9, PAGE_BYTES);
  // Whatever mode and style were left behind, the burst replaces pixels
  // with solid lines.
  gr_set_write_mode(3);
  gr_set_line_style(0x0F0F);
  const int cx = 320, cy = 170;
  draw_burst(cx, cy, 13);
  const uint8_t* page = vid_page(0);
  int drawn = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      const int dx = x - cx, dy = y - cy;
      const int d = std::abs(dx) + std::abs(dy);
      const uint8_t c = page[y * 640 + x];
      ASSERT_TRUE(c == 9 || c == 13) << x << ", " << y;
      if (c == 13) ++drawn;
      if (d > 100) {
        ASSERT_EQ(c, 9) << "beyond the diamond at " << dx << ", " << dy;
      }
      if (d == 100) {
        EXPECT_EQ(c, dx % 4 == 0 ? 13 : 9) << "on the diamond at " << dx << ", " << dy;
      }
    }
  EXPECT_EQ(page[cy * 640 + cx], 13);
  // Each line has 101 pixels (the longer of its two extents); they share
  // the centre and overlap near it.
  EXPECT_GT(drawn, 2000);
  EXPECT_LT(drawn, 100 * 101);
}

TEST(Celebration, InProgressAndEndedEarlyByAKeyOrAButtonThatItConsumes) {
  // The screen of game 2 dealt by the new-game dialog is what follows a
  // celebration of game 1 cut short; a key or a press that the
  // celebration did not take would open the menu there.
  GameSession reference;
  make_player(reference);
  RunResult run = reference.run("key B\nkey N\nshot game2.png\nclose\n");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const RgbImage game2 = reference.shot("game2.png");

  const struct {
    const char* name;
    const char* stop;
  } cases[] = {
      {"a key", "key M\n"},
      {"a left press on the menu button", "click 20 60\n"},
      {"a right press", "rclick 20 60\n"},
  };
  // After a press the pointer is where the press was; it is put where
  // the deal leaves it.
  deal_shipped_layout(2);
  int buttons, px, py;
  pointer_get_state(&buttons, &px, &py);
  const std::string back = "move " + std::to_string(px) + " " + std::to_string(py) + "\n";
  for (const auto& c : cases) {
    GameSession game;
    make_player(game);
    run = game.run(std::string("shot before.png\n") + ARM_TEST_SWITCH + "key Alt+W\nwait 15\nshot mid.png\n" +
                   c.stop + "wait 3\n" + back + "shot after.png\nclose\n");
    ASSERT_EQ(run.exit_code, 0) << c.name << "\n" << run.output;
    // Rockets over the board, the pointer hidden.
    const RgbImage before = game.shot("before.png");
    const RgbImage mid = game.shot("mid.png");
    EXPECT_GT(differing_pixels(before, mid, 200, 100, 240, 210), 5000) << c.name;
    // Over: game 2 dealt, nothing opened; the win recorded.
    EXPECT_EQ(differing_pixels(game.shot("after.png"), game2), 0) << c.name;
    const std::vector<uint8_t> ply = game.game_bytes("Tester.PLY");
    EXPECT_EQ(word_at(ply, PLY_HEADER_SIZE + STATS_WON_COUNT), 1) << c.name;
  }
}

TEST(Celebration, TheWinMusicPlaysOnlyWhenSwitchedOn) {
  for (const bool on : {false, true}) {
    GameSession game;
    make_player(game);
    if (on) patch_game_file(game, "Tester.PLY", PLY_SOUND_OPTIONS, {0x10, 0});
    RunOptions options;
    options.env.emplace_back("QUARDENT_SOUND_LOG", game.work_file("sound.log"));
    const RunResult run = game.run(std::string(ARM_TEST_SWITCH) + "key Alt+W\nwait 40\nclose\n", options);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::string log = read_text_file(game.work_file("sound.log"));
    // The beeps of the arming key and the win key (the music, started at
    // once, may take the place of the second), then the music if any.
    size_t notes = 0;
    for (char ch : log) notes += ch == '\n';
    const size_t beeps = notes_started(log, 500, 2);
    if (on) {
      EXPECT_GT(notes, beeps + 5) << "no music";
    } else {
      EXPECT_EQ(beeps, 2u) << log;
      EXPECT_EQ(notes, beeps) << "music without the option";
    }
  }
}
