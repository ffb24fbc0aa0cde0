// The dialog toolkit: every helper and box is compared pixel for pixel with
// a picture painted independently (display/screen_oracle.h) over a noisy
// screen, so that stray or missing pixels anywhere show.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "data/messages.h"
#include "display/screen_oracle.h"
#include "media/sound.h"
#include "platform/gr.h"
#include "platform/video.h"
#include "ui/toolkit.h"

namespace {

class Toolkit : public ::testing::Test {
 protected:
  void SetUp() override {
    vid_set_mode(16);
    vid_set_draw_page(0);
    vid_show_page(0);
    fill_page_with_noise(0, 7);
    before = Canvas::of_page(0);
    want = before;
  }
  void expect_page(const char* what) {
    std::string report;
    EXPECT_EQ(count_differences(want, 0, &report), 0) << what << ":" << report;
  }
  Canvas before, want;
};

TEST_F(Toolkit, BoxesBevelsPanelsAndTheFrame) {
  fill_box(10, 20, 30, 5, 9);
  want.fill(10, 20, 30, 5, 9);
  draw_bevel(100, 30, 12, 7, 15, 0);
  want.bevel(100, 30, 12, 7, 15, 0);
  draw_panel(200, 40, 49, 33, 14, 0, 15);
  want.panel(200, 40, 49, 33, 14, 0, 15);
  // An odd corner shows that the checker belongs to the screen, not to
  // the frame.
  draw_dialog_frame(301, 60, 57, 29);
  want.dialog_frame(301, 60, 57, 29);
  expect_page("helpers");
}

TEST_F(Toolkit, LabelStylesAndCentring) {
  draw_label(50, 50, "Abc", font_6x8, 0);
  want.text(50, 50, "Abc", 0);
  want.text(49, 49, "Abc", 15);
  draw_label(50, 70, "Abc", font_6x8, 1);
  want.text(50, 70, "Abc", 11);
  draw_label(50, 90, "Abc", font_6x8, 2);
  want.text(50, 90, "Abc", 0);
  draw_label(50, 110, "Abc", font_6x8, 3);  // draws nothing
  // 5 characters of 6 pixels: 30 / 2 = 15 left of the centre.
  draw_centred_label(200, 130, "Hello", font_6x8);
  want.text(185, 130, "Hello", 0);
  want.text(184, 129, "Hello", 15);
  // The 8 x 14 font: 3 x 8 = 24, half 12.
  draw_centred_label(300, 150, "Big", font_8x14);
  want.text(288, 150, "Big", 0, font_8x14);
  want.text(287, 149, "Big", 15, font_8x14);
  expect_page("labels");
}

TEST_F(Toolkit, ScrollArrowsAreLitTopLeft) {
  const int ux = 100, uy = 100, dx = 200, dy = 120;
  draw_up_arrow(ux, uy);
  draw_down_arrow(dx, dy);
  for (int i = 0; i <= 9; ++i) want.set(ux - i, uy + i, 15);
  for (int i = 0; i <= 8; ++i) want.set(ux - i, uy + 1 + i, 15);
  for (int i = 0; i <= 8; ++i) want.set(ux + 1 + i, uy + 1 + i, 0);
  for (int i = 0; i <= 8; ++i) want.set(ux + 1 + i, uy + 2 + i, 0);
  for (int x = ux - 8; x <= ux + 9; ++x) want.set(x, uy + 10, 0);

  for (int i = 0; i <= 8; ++i) want.set(dx - 1 - i, dy - 1 - i, 15);
  for (int x = dx - 9; x <= dx + 8; ++x) want.set(x, dy - 10, 15);
  for (int i = 0; i <= 9; ++i) want.set(dx + i, dy - i, 0);
  for (int i = 0; i <= 8; ++i) want.set(dx + i, dy - 1 - i, 0);
  expect_page("arrows");
}

// The notes started by the speaker player while fn runs and one tick
// after, as "divisor duration" pairs.
template <typename Fn>
std::string notes_played(Fn fn) {
  const std::string path = testing::TempDir() + "toolkit_sound.log";
  std::remove(path.c_str());
  snd_stop();
  snd_set_sound_log(path.c_str());
  fn();
  for (int i = 0; i < 3; ++i) snd_timer_tick();
  snd_set_sound_log(nullptr);
  snd_stop();
  std::ifstream in(path);
  std::string notes, tick, divisor, duration;
  while (in >> tick >> divisor >> duration) notes += divisor + " " + duration + ";";
  return notes;
}

TEST_F(Toolkit, NoticeSnapsToEightPixelsAndCloses) {
  struct Case {
    int x, y, box_x;
    const char* text;
  };
  const Case cases[] = {{86, 323, 80, "Pick the colour"}, {10, 100, 8, "Where?"}, {0, 0, 0, "x"}};
  for (const Case& c : cases) {
    const int w = 6 * static_cast<int>(std::string(c.text).size()) + 20;
    std::string sound = notes_played([&] { show_notice(c.x, c.y, c.text, 2); });
    EXPECT_EQ(sound, "") << "mode 2 is silent";
    EXPECT_EQ(dialog_origin_x, c.box_x);
    EXPECT_EQ(dialog_origin_y, c.y);
    want = before;
    want.dialog_frame(c.box_x, c.y, w, 23);
    want.panel(c.box_x + 4, c.y + 4, w - 7, 16, 14, 15, 0);
    want.text(c.box_x + 10, c.y + 8, c.text, 11);
    expect_page(c.text);

    close_notice();
    want = before;
    expect_page("after close_notice");
  }
  EXPECT_EQ(notes_played([] { show_notice(86, 323, "Beep", 3); }), "500 2;");
  close_notice();
}

TEST_F(Toolkit, NoticeTooWideForTheScreenIsCutAndStillRestores) {
  const std::string text(200, 'W');
  show_notice(86, 323, text.c_str(), 2);
  // (640 - 80 - 20) / 6 = 90 characters fit.
  const int w = 6 * 90 + 20;
  want.dialog_frame(80, 323, w, 23);
  want.panel(84, 327, w - 7, 16, 14, 15, 0);
  want.text(90, 331, std::string(90, 'W'), 11);
  expect_page("cut notice");
  close_notice();
  want = before;
  expect_page("restored");
}

}  // namespace
