#include "frame/frame.h"
#include "game/rules.h"
#include "media/sound.h"

// The dialogs behind these commands are not part of the program yet; until
// they are, the commands are refused with the error beep like any key
// without a meaning.
void run_menu_command() {
  cancel_picks();
  snd_play(beep_sound);
}
void choose_tile_set_command() { snd_play(beep_sound); }
void choose_layout_command() { snd_play(beep_sound); }
void new_game_command() { snd_play(beep_sound); }
void options_command() { snd_play(beep_sound); }
