// (stub, to be replaced)
#include "platform/png_write.h"
void vid_render_rgb(int, uint8_t*) {}
bool png_write_rgb(const char*, const uint8_t*, int, int) { return false; }
bool png_write_page(const char*, int) { return false; }
