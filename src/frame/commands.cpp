#include <cstring>

#include "data/messages.h"
#include "display/board_draw.h"
#include "files/layout.h"
#include "files/layout_file.h"
#include "files/paths.h"
#include "files/tileset.h"
#include "frame/frame.h"
#include "game/deal.h"
#include "game/rules.h"
#include "media/sound.h"
#include "platform/gr.h"
#include "platform/pointer.h"
#include "ui/file_selector.h"
#include "ui/game_menu.h"
#include "ui/toolkit.h"

void run_menu_command() {
  cancel_picks();
  for (;;) {
    switch (game_menu()) {
      case 1:
      case 2:
      case 3:
        // Help, options and the editors are not part of the program yet.
        snd_play(beep_sound);
        break;
      default:
        return;
    }
  }
}

void choose_tile_set_command() {
  bool previewed = false;
  for (;;) {
    char path[PATH_SIZE];
    int kind = file_selector("STL", "TIL", message(5), path);
    if (kind == 0) break;
    bool shown = pointer_visible();
    if (shown) pointer_hide();
    int loaded = (kind & 1) ? read_stl_tile_set(path) : read_til_tile_set(path);
    if (loaded) {
      // A preview of the 42 faces over the board.
      for (int i = 0; i < 42; ++i) gr_put_image(32 + 40 * (i % 6), 32 + 40 * (i / 6), tile_images[i], 0);
      previewed = true;
    } else {
      show_message(message(11), 1);
    }
    if (shown) pointer_show();
  }
  if (previewed) redraw_all();
}

void choose_layout_command() {
  char path[PATH_SIZE];
  if (!file_selector("LYT", nullptr, message(67), path)) return;
  if (!load_layout(path)) {
    show_message(message(68), 1);
    return;
  }
  deal_game();
}

void new_game_command() { snd_play(beep_sound); }
void options_command() { snd_play(beep_sound); }
