// Video: the two display pages in memory, the shown page, the palette and
// the mode switch between the 16-colour graphics mode and "text mode".
//
// Each page is 640 x 350 bytes, one colour index 0..15 per pixel, row by
// row. The presenter reads the shown page through vid_render_rgb whenever
// vid_take_changed reports a change; nothing here touches the window.
#include "platform/video.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/gr.h"

namespace {

constexpr int GRAPHICS_MODE = 16;
constexpr int TEXT_MODE = 3;

// The palette every graphics mode set starts from; the program replaces it
// with its own palette straight away.
constexpr std::array<uint8_t, 48> default_palette = {
    0x00, 0x00, 0x00, 0x40, 0x40, 0x40, 0x80, 0x40, 0x00, 0x80, 0x00, 0x00,
    0xFF, 0x00, 0x00, 0xFF, 0x80, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00,
    0x00, 0x80, 0xFF, 0x00, 0x00, 0xFF, 0x80, 0x00, 0x80, 0x80, 0x40, 0xFF,
    0xFF, 0x00, 0x80, 0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF, 0xFF, 0xFF,
};

uint8_t pages[2][PAGE_BYTES];
std::array<uint8_t, 48> palette = default_palette;

// Before the first mode set the terminal is in text mode; that is the mode
// the first call finds and that mode -1 brings back.
int current_mode = TEXT_MODE;
int first_mode = TEXT_MODE;
bool first_mode_recorded = false;

int draw_page = 0;
int shown_page = 0;
bool changed = true;
uint32_t change_count = 0;

}  // namespace

int vid_set_mode(int mode) {
    if (!first_mode_recorded) {
        first_mode = current_mode;
        first_mode_recorded = true;
    }
    if (mode == -1) mode = first_mode;

    if (mode == GRAPHICS_MODE) {
        // A fresh graphics mode: cleared display memory, page 0 on show,
        // the default palette.
        std::memset(pages, 0, sizeof pages);
        shown_page = 0;
        palette = default_palette;
    } else if (mode != TEXT_MODE) {
        // Only the 640 x 350 graphics mode and text mode exist here.
        return 0;
    }
    current_mode = mode;
    gr_reset_clip_to_screen();
    vid_mark_changed();
    return 1;
}

int vid_current_mode() { return current_mode; }

void vid_set_draw_page(int page) { draw_page = (page & 0xFF) ? 1 : 0; }

void vid_show_page(int page) {
    int p = page & 1;
    if (p != shown_page) {
        shown_page = p;
        vid_mark_changed();
    }
}

int vid_draw_page() { return draw_page; }
int vid_shown_page() { return shown_page; }

void vid_copy_block(int direction, int src_column, int src_row, int width_columns,
                    int height_rows, int dst_column, int dst_row) {
    constexpr int COLUMNS = SCREEN_WIDTH / 8;
    // Keep both rectangles on the page: cut the block where either the
    // source or the destination would leave it.
    if (src_column < 0) { width_columns += src_column; dst_column -= src_column; src_column = 0; }
    if (dst_column < 0) { width_columns += dst_column; src_column -= dst_column; dst_column = 0; }
    if (src_row < 0) { height_rows += src_row; dst_row -= src_row; src_row = 0; }
    if (dst_row < 0) { height_rows += dst_row; src_row -= dst_row; dst_row = 0; }
    width_columns = std::min({width_columns, COLUMNS - src_column, COLUMNS - dst_column});
    height_rows = std::min({height_rows, SCREEN_HEIGHT - src_row, SCREEN_HEIGHT - dst_row});
    if (width_columns <= 0 || height_rows <= 0) return;

    int to = direction == 0 ? 1 : 0;
    const uint8_t* src = pages[1 - to] + src_row * SCREEN_WIDTH + src_column * 8;
    uint8_t* dst = pages[to] + dst_row * SCREEN_WIDTH + dst_column * 8;
    size_t bytes = static_cast<size_t>(width_columns) * 8;
    for (int r = 0; r < height_rows; ++r) {
        std::memcpy(dst, src, bytes);
        src += SCREEN_WIDTH;
        dst += SCREEN_WIDTH;
    }
    if (to == shown_page) vid_mark_changed();
}

void vid_set_palette(const uint8_t* colours) {
    std::memcpy(palette.data(), colours, palette.size());
    vid_mark_changed();
}

const uint8_t* vid_palette() { return palette.data(); }

uint8_t* vid_page(int page) { return pages[page & 1]; }

void vid_mark_changed() {
    changed = true;
    ++change_count;
}

uint32_t vid_change_count() { return change_count; }

bool vid_take_changed() {
    bool was = changed;
    changed = false;
    return was;
}
