// The dialog toolkit: drawing helpers (panels, bevels, the checkered
// dialog frame, labels, scroll arrows) and the modal boxes (message,
// notice, yes/no question), which save the screen beneath them and put it
// back when they close.
#pragma once
#include <cstdint>

constexpr uint16_t select_key = 0x4700;  // Home: stands for the left button
constexpr uint16_t cancel_key = 0x4900;  // PgUp: stands for the right button

extern int dialog_origin_x;
extern int dialog_origin_y;
// Screen beneath the open box (full width, 29 rows).
extern uint8_t dialog_save_buffer[];
// Screen beneath the large dialogs (240 x 230).
extern uint8_t large_dialog_save_buffer[];

void fill_box(int x, int y, int w, int h, int colour);
void draw_bevel(int x, int y, int w, int h, int tl, int br);
void draw_panel(int x, int y, int w, int h, int fill, int tl, int br);
void draw_dialog_frame(int x, int y, int w, int h);
void draw_label(int x, int y, const char* text, const uint8_t* font, int style);
void draw_centred_label(int cx, int y, const char* text, const uint8_t* font);
void draw_up_arrow(int x, int y);
void draw_down_arrow(int x, int y);
// The same arrows with another half width: size 9 gives the 19 x 11
// arrows above, size 5 the 11 x 7 ones of the game menu's list.
void draw_up_arrow_sized(int x, int y, int size);
void draw_down_arrow_sized(int x, int y, int size);

void show_message(const char* text, int beep);
void show_notice(int x, int y, const char* text, int mode);
void close_notice();
int ask_yes_no(int x, int y, const char* text);   // 1 yes, 0 no, -1 cancelled
