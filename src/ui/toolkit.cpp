// (stub, to be replaced)
#include "ui/toolkit.h"
#include <cstdio>
int dialog_origin_x = 0;
int dialog_origin_y = 0;
uint8_t dialog_save_buffer[8 + 29 * 4 * 80];
uint8_t large_dialog_save_buffer[8 + 230 * 4 * 30];
void fill_box(int, int, int, int, int) {}
void draw_bevel(int, int, int, int, int, int) {}
void draw_panel(int, int, int, int, int, int, int) {}
void draw_dialog_frame(int, int, int, int) {}
void draw_label(int, int, const char*, const uint8_t*, int) {}
void draw_centred_label(int, int, const char*, const uint8_t*) {}
void draw_up_arrow(int, int) {}
void draw_down_arrow(int, int) {}
void show_message(const char* text, int) { std::fprintf(stderr, "%s\n", text); }
void show_notice(int, int, const char*, int) {}
void close_notice() {}
int ask_yes_no(int, int, const char*) { return 0; }
