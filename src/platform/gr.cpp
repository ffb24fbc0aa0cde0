// (stub, to be replaced)
#include "platform/gr.h"
void gr_set_color(int) {}
void gr_set_write_mode(int) {}
void gr_set_line_style(uint16_t) {}
void gr_set_fill_pattern(const uint8_t*) {}
void gr_set_clip(int, int, int, int) {}
void gr_get_clip(int*, int*, int*, int*) {}
void gr_move_to(int, int) {}
void gr_set_font(const uint8_t*) {}
void gr_set_char_spacing(int) {}
int gr_get_color() { return 0; }
void gr_plot(int, int) {}
void gr_line_to(int, int) {}
void gr_box(int, int, int) {}
void gr_ellipse(int, int, int) {}
void gr_text(int, int, const char*, int) {}
int gr_text_width(const char*) { return 0; }
void gr_put_image(int, int, const uint8_t*, int) {}
int gr_get_pixel(int, int) { return 0; }
void gr_get_image(int, int, int, int, uint8_t*) {}
void gr_reset_clip_to_screen() {}
