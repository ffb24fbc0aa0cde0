// Drawing primitives: lines, boxes, ellipses, pixels, text and image
// records, drawn into the drawing page with one clip rectangle and one of
// four write modes. A small drawing state is kept between calls.
#pragma once
#include <cstdint>

// Image record: words planes (4), bits per pixel per plane (1), width,
// height, then per row planes 0..3 of ceil(width / 8) bytes each.
constexpr int image_record_size(int w, int h) { return 8 + h * 4 * ((w + 7) / 8); }
constexpr int TILE_IMAGE_SIZE = image_record_size(40, 40);  // 808

// Font record: byte width, byte 0, word height, 256 glyphs of height rows
// (one byte per row up to 8 pixels wide, two bytes for wider fonts).
extern const uint8_t font_6x8[4 + 256 * 8];
extern const uint8_t font_8x14[4 + 256 * 14];

void gr_set_color(int colour);
void gr_set_write_mode(int mode);      // 0 replace, 1 AND, 2 OR, 3 XOR
void gr_set_line_style(uint16_t pattern);
void gr_set_fill_pattern(const uint8_t* pattern8);
void gr_set_clip(int x0, int y0, int x1, int y1);
void gr_get_clip(int* x0, int* y0, int* x1, int* y1);
void gr_move_to(int x, int y);
void gr_set_font(const uint8_t* font);
void gr_set_char_spacing(int n);
int gr_get_color();

void gr_plot(int x, int y);
void gr_line_to(int x, int y);
void gr_box(int x, int y, int fill);          // 0 outline, 1 solid, other pattern
void gr_ellipse(int rx, int ry, int fill);
void gr_text(int x, int y, const char* text, int direction);
int gr_text_width(const char* text);
void gr_put_image(int x, int y, const uint8_t* image, int mode);

int gr_get_pixel(int x, int y);
void gr_get_image(int x0, int y0, int x1, int y1, uint8_t* image);

// Reset the clip rectangle to the whole screen (used by a graphics mode set).
void gr_reset_clip_to_screen();

// Puts every field of the drawing state back to its start-up value (colour
// 15, replace mode, solid line and fill, no font, clip (0, 0, 0, 0) until
// the next graphics mode set). For tests that need a known state.
void gr_reset_state();
