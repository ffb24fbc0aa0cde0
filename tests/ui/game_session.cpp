#include "ui/game_session.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "files/tileset.h"
#include "platform/gr.h"
#include "platform/video.h"

const char* const NEW_PLAYER = "type Tester\nkey Enter\nkey Esc\n";

GameSession::GameSession() {
  char pattern[] = "/tmp/qdXXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("cannot create a game folder");
  game_dir_ = pattern;
  std::filesystem::copy(QUARDENT_GAME_DIR, game_dir_, std::filesystem::copy_options::recursive);
}

GameSession::~GameSession() {
  if (std::getenv("QUARDENT_KEEP_TEST_FILES")) return;
  std::error_code ec;
  std::filesystem::remove_all(game_dir_, ec);
}

RunResult GameSession::run(const std::string& script, const RunOptions& options) {
  return run_with_script(game_dir_ + "/quardent", work_, script, options);
}

RgbImage GameSession::shot(const std::string& name) const {
  RgbImage image;
  EXPECT_TRUE(png_read_rgb(work_file(name), image)) << "no screenshot " << name;
  if (image.width != 640 || image.height != 350) {
    ADD_FAILURE() << name << " is not a 640 x 350 screenshot";
    image.width = 640;
    image.height = 350;
    image.rgb.assign(640 * 350 * 3, 0);
  }
  return image;
}

std::vector<uint8_t> GameSession::game_bytes(const std::string& name) const {
  std::ifstream in(game_file(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint16_t word_at(const std::vector<uint8_t>& bytes, size_t offset) {
  if (offset + 1 >= bytes.size()) return 0;
  return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

size_t notes_started(const std::string& log, int divisor, int duration) {
  std::istringstream in(log);
  size_t n = 0;
  long tick, d, t;
  while (in >> tick >> d >> t)
    if (d == divisor && t == duration) ++n;
  return n;
}

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb shown_colour(int index) {
  const uint8_t* c = standard_palette + 3 * index;
  return {vid_reduce_component(c[0]), vid_reduce_component(c[1]), vid_reduce_component(c[2])};
}

Rgb pixel(const RgbImage& image, int x, int y) {
  const uint8_t* p = image.at(x, y);
  return {p[0], p[1], p[2]};
}

int count_shot_differences(const RgbImage& shot, const Canvas& want, int x, int y, int w, int h,
                           std::string* report, int cursor_x, int cursor_y) {
  std::ostringstream out;
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      if (cursor_x >= 0 && i >= cursor_x && i < cursor_x + 16 && j >= cursor_y && j < cursor_y + 16) continue;
      const Rgb got = pixel(shot, i, j);
      const Rgb expected = shown_colour(want.at(i, j));
      if (got == expected) continue;
      if (n < 8) out << " (" << i << "," << j << ") got " << got << " want " << expected << ";";
      ++n;
    }
  if (report) *report = out.str();
  return n;
}

void paint_centred_label(Canvas& c, int cx, int y, const std::string& text, const uint8_t* font) {
  const int w = static_cast<int>(text.size()) * font[0];
  c.text(cx - w / 2, y, text, 0, font);
  c.text(cx - w / 2 - 1, y - 1, text, 15, font);
}
