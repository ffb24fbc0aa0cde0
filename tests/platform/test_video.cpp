// The video pages, the page switches, block copies between the pages, the
// palette with its display reduction and the change mark for the presenter.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gr.h"
#include "platform/video.h"

namespace {

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        gr_reset_state();
        vid_set_mode(16);
        vid_set_draw_page(0);
        vid_show_page(0);
        vid_take_changed();
    }
};

// A value per pixel that differs between neighbours and between the pages.
uint8_t marker(int page, int x, int y) { return static_cast<uint8_t>((x * 7 + y * 3 + page * 5) & 15); }

// Counts the pixels of a page that differ from want(x, y).
template <class F>
int mismatches(int page, F want) {
    const uint8_t* p = vid_page(page);
    int n = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) n += p[y * SCREEN_WIDTH + x] != want(x, y);
    return n;
}

void fill_markers(int page) {
    uint8_t* p = vid_page(page);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) p[y * SCREEN_WIDTH + x] = marker(page, x, y);
}

TEST_F(VideoTest, GraphicsModeResetsClipAndPaletteAndRecordsTheMode) {
    gr_set_clip(10, 20, 30, 40);
    uint8_t grey[48];
    std::memset(grey, 0x80, sizeof grey);
    vid_set_palette(grey);

    EXPECT_EQ(vid_set_mode(16), 1);
    EXPECT_EQ(vid_current_mode(), 16);
    int x0, y0, x1, y1;
    gr_get_clip(&x0, &y0, &x1, &y1);
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(x1, 639);
    EXPECT_EQ(y1, 349);
    // The default palette: entry 5 is FF 80 00, entry 11 is 80 40 FF.
    const uint8_t* pal = vid_palette();
    EXPECT_EQ(pal[15], 0xFF);
    EXPECT_EQ(pal[16], 0x80);
    EXPECT_EQ(pal[17], 0x00);
    EXPECT_EQ(pal[33], 0x80);
    EXPECT_EQ(pal[34], 0x40);
    EXPECT_EQ(pal[35], 0xFF);
}

TEST_F(VideoTest, TextModeAndTheModeFoundAtStart) {
    EXPECT_EQ(vid_set_mode(3), 1);
    EXPECT_EQ(vid_current_mode(), 3);
    EXPECT_EQ(vid_set_mode(16), 1);
    // The terminal was in text mode when the program first set a mode.
    EXPECT_EQ(vid_set_mode(-1), 1);
    EXPECT_EQ(vid_current_mode(), 3);
    // Modes that do not exist here change nothing.
    EXPECT_EQ(vid_set_mode(18), 0);
    EXPECT_EQ(vid_set_mode(19), 0);
    EXPECT_EQ(vid_current_mode(), 3);
    vid_set_mode(16);
}

TEST_F(VideoTest, PageArgumentsUseTheirLowBits) {
    vid_show_page(3);
    EXPECT_EQ(vid_shown_page(), 1);
    vid_show_page(2);
    EXPECT_EQ(vid_shown_page(), 0);
    vid_set_draw_page(2);
    EXPECT_EQ(vid_draw_page(), 1);
    vid_set_draw_page(0x100);
    EXPECT_EQ(vid_draw_page(), 0);

    // The primitives draw on the drawing page only.
    vid_page(0)[0] = 0;
    vid_page(1)[0] = 0;
    vid_set_draw_page(1);
    gr_set_color(9);
    gr_plot(0, 0);
    EXPECT_EQ(vid_page(1)[0], 9);
    EXPECT_EQ(vid_page(0)[0], 0);
}

TEST_F(VideoTest, BoardRestoreCopiesExactlyTheBoardArea) {
    fill_markers(0);
    fill_markers(1);
    vid_copy_block(1, 1, 7, 78, 336, 1, 7);
    EXPECT_EQ(mismatches(0, [](int x, int y) {
                  bool board = x >= 8 && x <= 631 && y >= 7 && y <= 342;
                  return marker(board ? 1 : 0, x, y);
              }),
              0);
    // The source page is not touched.
    EXPECT_EQ(mismatches(1, [](int x, int y) { return marker(1, x, y); }), 0);
}

TEST_F(VideoTest, PatternCopyRepeatsTheCornerTileOnPageOne) {
    fill_markers(0);
    std::memset(vid_page(1), 0, PAGE_BYTES);
    // The 64 x 64 corner of page 0 to columns 16.., row 320.. (30 rows).
    vid_copy_block(0, 0, 0, 8, 30, 16, 320);
    EXPECT_EQ(mismatches(1, [](int x, int y) {
                  bool inside = x >= 128 && x < 192 && y >= 320;
                  return inside ? marker(0, x - 128, y - 320) : 0;
              }),
              0);
}

TEST_F(VideoTest, CopyIsCutToThePage) {
    fill_markers(1);
    std::memset(vid_page(0), 0, PAGE_BYTES);
    // 10 columns from column 75 to column 76 would leave the page: only
    // columns 76..79 receive columns 75..78.
    vid_copy_block(1, 75, 340, 10, 30, 76, 345);
    EXPECT_EQ(mismatches(0, [](int x, int y) {
                  bool inside = x >= 608 && y >= 345;
                  return inside ? marker(1, x - 8, y - 5) : 0;
              }),
              0);
}

TEST_F(VideoTest, DisplayKeepsTwoBitsPerComponent) {
    struct Case {
        uint8_t in, shown;
    };
    const Case cases[] = {{0x00, 0},   {0x3F, 0},   {0x40, 85},  {0x7F, 85},
                          {0x80, 170}, {0xBF, 170}, {0xC0, 255}, {0xFF, 255}};
    for (const Case& c : cases) EXPECT_EQ(vid_reduce_component(c.in), c.shown) << int(c.in);

    // The palette keeps the values as given.
    uint8_t colours[48];
    for (int i = 0; i < 48; ++i) colours[i] = static_cast<uint8_t>(i * 5 + 1);
    vid_set_palette(colours);
    EXPECT_EQ(std::memcmp(vid_palette(), colours, 48), 0);
}

TEST_F(VideoTest, ChangeMarkFollowsWhatIsShown) {
    EXPECT_FALSE(vid_take_changed());

    gr_plot(5, 5);  // on the shown page
    EXPECT_TRUE(vid_take_changed());
    EXPECT_FALSE(vid_take_changed());

    vid_set_draw_page(1);  // hidden page: the display does not change
    gr_plot(5, 5);
    gr_box(20, 20, 1);
    vid_copy_block(0, 0, 0, 8, 8, 0, 0);
    EXPECT_FALSE(vid_take_changed());

    vid_copy_block(1, 0, 0, 8, 8, 0, 0);  // into the shown page
    EXPECT_TRUE(vid_take_changed());

    vid_show_page(1);
    EXPECT_TRUE(vid_take_changed());
    vid_show_page(1);  // no change
    EXPECT_FALSE(vid_take_changed());
    vid_show_page(0);
    vid_take_changed();

    uint8_t colours[48] = {};
    vid_set_palette(colours);
    EXPECT_TRUE(vid_take_changed());
}

}  // namespace
