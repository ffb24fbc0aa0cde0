// Speaker sound: note lists of (timer divisor, duration in ticks) pairs,
// played in the background from the 18.2 Hz tick; the four sound effects;
// and music compiled from the note language of .MUS files.
#pragma once
#include <cstdint>

extern const uint16_t beep_sound[];
extern const uint16_t pair_sound[];
extern const uint16_t undo_sound[];
extern const uint16_t no_moves_sound[];

constexpr int MUSIC_CAPACITY = 512;          // entries, the end entry included
extern uint16_t music_buffer[MUSIC_CAPACITY * 2];

void snd_play(const uint16_t* list);
void snd_stop();
// One timer tick of the note player: counts down the current note and
// starts the next one when it ends. Run by the speaker's tick source.
void snd_timer_tick();

// Compiles a music text into a note list. 1 on success; 0 on a syntax error
// with line and column set.
int mus_compile(const char* source, uint16_t* list, int length, int capacity,
                uint16_t* line, uint16_t* column);
// Loads, compiles and starts a music file; 0 when it cannot be opened.
int music_load_file(const char* path);
