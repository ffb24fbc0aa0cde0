// (stub, to be replaced)
#include "platform/speaker.h"
void spk_open() {}
void spk_close() {}
bool spk_has_device() { return false; }
void spk_tone(uint16_t) {}
void spk_lock() {}
void spk_unlock() {}
void spk_timer_tick() {}
uint32_t spk_tick_count() { return 0; }
