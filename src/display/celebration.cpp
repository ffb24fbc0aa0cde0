#include "display/celebration.h"

#include <cmath>

#include "files/player.h"
#include "files/tileset.h"
#include "game/random.h"
#include "media/sound.h"
#include "platform/gr.h"
#include "platform/kbd.h"
#include "platform/pointer.h"

namespace {

constexpr int burst_colours[8] = {3, 4, 5, 6, 10, 11, 13, 15};

// A key or a button press ends the celebration; the key is consumed.
bool stop_requested() {
  if (kbd_peek()) {
    kbd_read();
    return true;
  }
  int kind, x, y;
  if (pointer_get_event(&kind, &x, &y, 3)) {
    pointer_get_event(&kind, &x, &y, 1);
    if (kind & (POINTER_LEFT_DOWN | POINTER_RIGHT_DOWN)) return true;
  }
  return false;
}

void fly(const uint8_t* picture) {
  int x = 300;
  int y = 310;
  int a = next_random() % 16;
  float c = static_cast<float>(a * -0.8666666666666667 + 36.0);
  float vy = -std::sqrt(c * c - static_cast<float>(a * a));
  float vx = static_cast<float>(a);
  if (next_random() % 16 < 8) vx = -vx;
  vx *= 2;
  int steps = next_random() % 4 + 2;

  // One pass per timer tick; nothing is erased, so each pass leaves two
  // copies of the picture as a trail.
  do {
    tmr_ticks = 0;
    gr_put_image(x, y, picture, 0);
    y = static_cast<int>(static_cast<float>(y) + vy);
    x = static_cast<int>(static_cast<float>(x) + vx);
    gr_put_image(x, y, picture, 0);
    x = static_cast<int>(static_cast<float>(x) + vx);
    vy += 2;
    y = static_cast<int>(static_cast<float>(y) + vy);
    vy += 2;
    while (tmr_ticks == 0) {
    }
  } while (vy < -6 && steps-- != 0);

  // The burst: 100 lines from the picture's centre to the points of the
  // diamond |dx| + |dy| = 100, four quarters of 25 lines.
  x += 20;
  y += 20;
  gr_set_write_mode(0);
  gr_set_line_style(0xFFFF);
  gr_set_color(burst_colours[next_random() & 7]);
  auto ray = [&](int dx, int dy) {
    gr_move_to(x, y);
    gr_line_to(x + dx, y + dy);
  };
  for (int d = 0; d <= 96; d += 4) ray(d, 100 - d);
  for (int d = 100; d >= 4; d -= 4) ray(d, d - 100);
  for (int d = 0; d >= -96; d -= 4) ray(d, -100 - d);
  for (int d = -100; d <= -4; d += 4) ray(d, 100 + d);
  gr_set_write_mode(0);
}

}  // namespace

void celebrate_win() {
  bool shown = pointer_visible();
  if (shown) pointer_hide();
  if (sound_options & SOUND_WIN_MUSIC) music_load_file(player_header.second_music_path);
  for (int i = 0; i < TILE_IMAGE_COUNT; ++i) {
    if (stop_requested()) break;
    fly(tile_images[i]);
  }
  if (shown) pointer_show();
}
