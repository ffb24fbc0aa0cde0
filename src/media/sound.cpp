// (stub, to be replaced)
#include "media/sound.h"
const uint16_t beep_sound[] = {500, 2, 0, 0};
const uint16_t pair_sound[] = {0, 0};
const uint16_t undo_sound[] = {0, 0};
const uint16_t no_moves_sound[] = {0, 0};
uint16_t music_buffer[MUSIC_CAPACITY * 2];
void snd_play(const uint16_t*) {}
void snd_stop() {}
void snd_timer_tick() {}
int mus_compile(const char*, uint16_t*, int, int, uint16_t*, uint16_t*) { return 0; }
int music_load_file(const char*) { return 0; }
