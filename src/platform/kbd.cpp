// (stub, to be replaced)
#include "platform/kbd.h"
TickCounter tmr_ticks;
static uint16_t ticks;
TickCounter::operator uint16_t() const { return ticks; }
TickCounter& TickCounter::operator=(uint16_t v) { ticks = v; return *this; }
uint16_t kbd_peek() { return 0; }
uint16_t kbd_read() { return 0; }
uint8_t kbd_shift_state() { return 0; }
void tmr_install_tick_hook() {}
void tmr_remove_tick_hook() {}
void sys_install_crit_handler() {}
void sys_shrink_memory() {}
void sys_exit_hook() {}
