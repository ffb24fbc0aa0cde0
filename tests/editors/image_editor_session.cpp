#include "editors/image_editor_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "files/tileset.h"
#include "platform/gr.h"
#include "platform/video.h"
#include "support/png_read.h"

int test_colour(int x, int y) { return 1 + (x + 3 * y) % 13; }

Picture test_picture(int size) {
  Picture p(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) p.set(x, y, test_colour(x, y));
  return p;
}

int zoom_for(int size) { return size > 50 ? 5 : size > 30 ? 7 : 9; }
int cell_x(int size, int col) { return 182 + zoom_for(size) * col + zoom_for(size) / 2; }
int cell_y(int size, int row) { return zoom_for(size) * row + zoom_for(size) / 2; }
std::string cell(int size, int col, int row) {
  return std::to_string(cell_x(size, col)) + " " + std::to_string(cell_y(size, row));
}

namespace {
std::string button_drag(const char* button, int size, int col0, int row0, int col1, int row1) {
  std::string s = std::string("press ") + button + " " + cell(size, col0, row0) + "\n";
  const int steps = std::max(std::abs(col1 - col0), std::abs(row1 - row0));
  for (int i = 1; i <= steps; ++i)
    s += "move " + cell(size, col0 + (col1 - col0) * i / steps, row0 + (row1 - row0) * i / steps) + "\n";
  return s + "release " + button + " " + cell(size, col1, row1) + "\n";
}
}  // namespace

std::string drag(int size, int col0, int row0, int col1, int row1) {
  return button_drag("left", size, col0, row0, col1, row1);
}
std::string select_region(int size, int col0, int row0, int col1, int row1) {
  return button_drag("right", size, col0, row0, col1, row1);
}

EditorSession run_editor(const TempDir& dir, int size, const std::string& script,
                         const std::vector<std::string>& extra_args,
                         const std::vector<std::pair<std::string, std::string>>& env) {
  EditorSession s;
  RunOptions options;
  options.env = env;
  options.args = {std::to_string(size), dir.file("picture.img")};
  options.args.insert(options.args.end(), extra_args.begin(), extra_args.end());
  std::remove(dir.file("picture.img").c_str());
  s.run = run_with_script(QUARDENT_PROGRAMS_DIR "/quardent_image_editor", dir, script, options);
  std::istringstream lines(s.run.output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("result ", 0) == 0) s.results.push_back(line.substr(7));
    if (line.rfind("picture written, modified ", 0) == 0) s.modified = line.back() != '0';
  }
  const std::string record = read_text_file(dir.file("picture.img"));
  if (static_cast<int>(record.size()) == image_record_size(size, size)) {
    s.has_picture = true;
    s.picture = Picture(size);
    const uint8_t* r = reinterpret_cast<const uint8_t*>(record.data());
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) s.picture.set(x, y, image_pixel(r, x, y));
  }
  return s;
}

bool read_screen(const std::string& png_path, Canvas& out) {
  RgbImage img;
  if (!png_read_rgb(png_path, img) || img.width != SCREEN_WIDTH || img.height != SCREEN_HEIGHT) return false;
  for (int y = 0; y < SCREEN_HEIGHT; ++y)
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const uint8_t* p = img.at(x, y);
      int index = -1;
      for (int c = 0; c < 16 && index < 0; ++c) {
        bool same = true;
        for (int k = 0; k < 3; ++k) same = same && vid_reduce_component(standard_palette[3 * c + k]) == p[k];
        if (same) index = c;
      }
      out.at(x, y) = static_cast<uint8_t>(index < 0 ? 255 : index);
    }
  return true;
}

Picture drawn_over(const Picture& base, const std::function<void()>& draw) {
  vid_set_mode(16);
  vid_set_draw_page(0);
  uint8_t* page = vid_page(0);
  for (int y = 0; y < base.size; ++y)
    for (int x = 0; x < base.size; ++x) page[(76 + y) * SCREEN_WIDTH + 112 + x] = static_cast<uint8_t>(base.at(x, y));
  gr_set_write_mode(0);
  gr_set_line_style(0xFFFF);
  draw();
  gr_reset_clip_to_screen();
  Picture out(base.size);
  for (int y = 0; y < base.size; ++y)
    for (int x = 0; x < base.size; ++x) out.set(x, y, page[(76 + y) * SCREEN_WIDTH + 112 + x]);
  return out;
}

std::string differences(const Picture& got, const Picture& want) {
  if (got.size != want.size) return "sizes differ: " + std::to_string(got.size) + " and " + std::to_string(want.size);
  std::ostringstream s;
  int count = 0;
  for (int y = 0; y < got.size; ++y)
    for (int x = 0; x < got.size; ++x)
      if (got.at(x, y) != want.at(x, y)) {
        if (++count <= 8) s << " (" << x << ", " << y << ") is " << got.at(x, y) << " not " << want.at(x, y) << ";";
      }
  if (count == 0) return "";
  return std::to_string(count) + " pixels differ:" + s.str();
}

bool any_pixel(const Canvas& screen, int x, int y, int w, int h, int colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (screen.at(i, j) == colour) return true;
  return false;
}
