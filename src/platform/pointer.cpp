// (stub, to be replaced)
#include "platform/pointer.h"
int pointer_driver_cursor = 0;
void pointer_init(void*, int, int) {}
void pointer_shutdown() {}
void pointer_save_driver_state() {}
void pointer_restore_driver_state() {}
void pointer_show() {}
void pointer_hide() {}
bool pointer_visible() { return false; }
bool pointer_present() { return false; }
void pointer_set_cursor(const uint8_t*, int, int) {}
void pointer_set_position(int, int) {}
void pointer_get_state(int* b, int* x, int* y) { *b = 0; *x = 0; *y = 0; }
int pointer_get_event(int*, int*, int*, int) { return 0; }
void pointer_set_limits(int, int, int, int) {}
void pointer_get_limits(int*, int*, int*, int*) {}
void pointer_composite(uint8_t*) {}
