// A test card: every primitive and both fonts on one screen in the
// program's palette, written to testcard.png in the build folder so that it
// can be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "files/tileset.h"
#include "platform/gr.h"
#include "platform/png_write.h"
#include "platform/video.h"
#include "support/png_read.h"

namespace {

// The picture goes into the build folder (the parent of the game folder).
#ifdef QUARDENT_GAME_DIR
const std::string card_path = std::string(QUARDENT_GAME_DIR) + "/../testcard.png";
#else
const std::string card_path = "testcard.png";
#endif

void colour_swatches() {
    gr_set_font(font_6x8);
    for (int i = 0; i < 16; ++i) {
        int x = i * 40;
        gr_set_color(i);
        gr_move_to(x + 2, 2);
        gr_box(x + 37, 20, 1);
        gr_set_color(15);
        gr_move_to(x + 1, 1);
        gr_box(x + 38, 21, 0);
        char label[12];
        std::snprintf(label, sizeof label, "%d", i);
        gr_text(x + 14, 24, label, 0);
    }
}

void line_fan(int cx, int cy, int r) {
    for (int i = 0; i < 32; ++i) {
        double a = i * 3.14159265358979 / 16;
        gr_set_color(1 + i % 15);
        gr_move_to(cx, cy);
        gr_line_to(cx + static_cast<int>(std::lround(r * std::cos(a))),
                   cy + static_cast<int>(std::lround(r * std::sin(a))));
    }
}

void line_styles(int x, int y) {
    const uint16_t styles[] = {0xFFFF, 0xF0F0, 0xCCCC, 0xAAAA, 0xFF00, 0x8888, 0xE4E4};
    gr_set_color(15);
    for (uint16_t s : styles) {
        gr_set_line_style(s);
        gr_move_to(x, y);
        gr_line_to(x + 150, y);
        gr_move_to(x + 160, y + 3);
        gr_line_to(x + 200, y - 3);
        y += 7;
    }
    gr_set_line_style(0xFFFF);
}

void boxes(int x, int y) {
    const uint8_t patterns[][8] = {
        {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
        {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},
        {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00},
        {0x18, 0x18, 0xFF, 0xFF, 0x18, 0x18, 0x18, 0x18},
    };
    gr_set_color(14);
    gr_move_to(x, y);
    gr_box(x + 40, y + 30, 0);
    gr_set_line_style(0xCCCC);
    gr_move_to(x + 50, y);
    gr_box(x + 90, y + 30, 0);
    gr_set_line_style(0xFFFF);
    gr_set_color(9);
    gr_move_to(x + 100, y);
    gr_box(x + 140, y + 30, 1);
    int px = x + 150;
    for (const auto& p : patterns) {
        gr_set_fill_pattern(p);
        gr_set_color(10);
        gr_move_to(px, y);
        gr_box(px + 30, y + 30, 2);
        px += 36;
    }
    // XOR over a solid box: the overlap shows the combined colour.
    gr_set_color(12);
    gr_move_to(px, y);
    gr_box(px + 30, y + 30, 1);
    gr_set_write_mode(3);
    gr_set_color(6);
    gr_move_to(px + 15, y + 15);
    gr_box(px + 45, y + 45, 1);
    gr_set_write_mode(0);
}

void ellipses(int y) {
    gr_set_color(11);
    gr_move_to(385, y);
    gr_ellipse(30, 20, 0);
    gr_set_color(13);
    gr_move_to(450, y);
    gr_ellipse(22, 22, 1);
    gr_set_color(7);
    const uint8_t weave[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    gr_set_fill_pattern(weave);
    gr_move_to(520, y);
    gr_ellipse(40, 20, 2);
    gr_set_color(15);
    gr_ellipse(40, 20, 0);
    gr_move_to(575, y);
    gr_ellipse(0, 22, 1);
    gr_move_to(575, y + 28);
    gr_ellipse(12, 0, 1);
    // Clipped: only the part inside the small rectangle shows.
    gr_set_clip(592, y - 20, 635, y + 15);
    gr_set_color(4);
    gr_move_to(615, y);
    gr_ellipse(25, 25, 1);
    gr_reset_clip_to_screen();
}

void font_table(const uint8_t* font, int x, int y) {
    gr_set_font(font);
    gr_set_color(15);
    int h = font[2] + 1;
    for (int row = 0; row < 8; ++row) {
        char text[33];
        for (int i = 0; i < 32; ++i) {
            int c = row * 32 + i;
            text[i] = static_cast<char>(c == 0 ? ' ' : c);
        }
        text[32] = 0;
        gr_text(x, y + row * h, text, 0);
    }
}

void images(int x, int y) {
    // A piece of the screen read back and put down again, plain and
    // inverted, at odd positions.
    std::vector<uint8_t> image(image_record_size(37, 30));
    gr_get_image(2, 2, 38, 31, image.data());
    gr_put_image(x + 1, y, image.data(), 0);
    gr_put_image(x + 41, y, image.data(), 4);
}

TEST(TestCard, DrawsEveryPrimitiveAndBothFonts) {
    gr_reset_state();
    vid_set_mode(16);
    vid_set_palette(standard_palette);
    vid_set_draw_page(0);
    vid_show_page(0);

    colour_swatches();
    line_fan(64, 100, 56);
    line_styles(140, 44);
    boxes(140, 100);
    ellipses(65);
    images(560, 110);
    font_table(font_6x8, 8, 170);
    font_table(font_8x14, 216, 170);
    gr_set_font(font_6x8);
    gr_set_color(15);
    gr_text(8, 296, "The quick brown fox jumps over the lazy dog. 0123456789", 0);
    gr_set_font(font_8x14);
    gr_text(8, 306, "The quick brown fox jumps over the lazy dog. 0123456789", 0);
    // Text cut at the screen edges.
    gr_text(-3, 326, "Cut at the left edge ... and at the right edge of the screen ...........", 0);

    ASSERT_TRUE(png_write_page(card_path.c_str(), 0));
    RgbImage card;
    ASSERT_TRUE(png_read_rgb(card_path, card));
    ASSERT_EQ(card.width, SCREEN_WIDTH);
    ASSERT_EQ(card.height, SCREEN_HEIGHT);
    // Each swatch shows its palette entry as the display reduces it.
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(card.at(i * 40 + 20, 10)[c], vid_reduce_component(standard_palette[i * 3 + c]))
                << "colour " << i;
}

}  // namespace
