// Keyboard, timer tick and the small machine services around them.
// Key codes are scan code << 8 | character, as the PC BIOS reports them.
#pragma once
#include <cstdint>

uint16_t kbd_peek();          // next waiting key, left waiting; 0 when none
uint16_t kbd_read();          // waits for a key and removes it
uint8_t kbd_shift_state();    // bit 0/1 Shift, 2 Ctrl, 3 Alt, 4 Scroll, 5 Num, 6 Caps, 7 Insert

// Common key codes.
constexpr uint16_t KEY_HOME = 0x4700;
constexpr uint16_t KEY_PGUP = 0x4900;
constexpr uint16_t KEY_PGDN = 0x5100;
constexpr uint16_t KEY_UP = 0x4800;
constexpr uint16_t KEY_DOWN = 0x5000;
constexpr uint16_t KEY_LEFT = 0x4B00;
constexpr uint16_t KEY_RIGHT = 0x4D00;
constexpr uint16_t KEY_ESC = 0x011B;
constexpr uint16_t KEY_ENTER = 0x1C0D;
constexpr uint16_t KEY_BACKSPACE = 0x0E08;
constexpr uint16_t KEY_F1 = 0x3B00;
constexpr uint16_t KEY_F2 = 0x3C00;
constexpr uint16_t KEY_F3 = 0x3D00;
constexpr uint16_t KEY_F5 = 0x3F00;

// The 18.2 Hz tick counter. Reading it runs the input pump (so waiting
// loops stay cheap and the screen keeps being presented); callers set it
// to 0 and poll it, as the program's timed waits do.
struct TickCounter {
  operator uint16_t() const;
  TickCounter& operator=(uint16_t value);
};
extern TickCounter tmr_ticks;

void tmr_install_tick_hook();
void tmr_remove_tick_hook();   // also silences the speaker and stops the note list

void sys_install_crit_handler();
void sys_shrink_memory();
void sys_exit_hook();
