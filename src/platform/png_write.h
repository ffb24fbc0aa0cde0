// PNG output of the screen pages.
#pragma once
#include <cstdint>

// Fills rgb (640 x 350 x 3) from a page through the current palette, with
// the display's reduction to four levels per component.
void vid_render_rgb(int page, uint8_t* rgb);
// Writes a 640 x 350 RGB buffer as a PNG file; false on failure.
bool png_write_rgb(const char* path, const uint8_t* rgb, int width, int height);
// Writes a page as the display shows it, without the cursor.
bool png_write_page(const char* path, int page);
