// (stub, to be replaced)
#include "platform/video.h"
static uint8_t pages[2][PAGE_BYTES];
static uint8_t pal[48];
int vid_set_mode(int) { return 1; }
int vid_current_mode() { return 16; }
void vid_set_draw_page(int) {}
void vid_show_page(int) {}
int vid_draw_page() { return 0; }
int vid_shown_page() { return 0; }
void vid_copy_block(int, int, int, int, int, int, int) {}
void vid_set_palette(const uint8_t*) {}
const uint8_t* vid_palette() { return pal; }
uint8_t* vid_page(int page) { return pages[page & 1]; }
void vid_mark_changed() {}
bool vid_take_changed() { return false; }
