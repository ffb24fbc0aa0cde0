// Drawing primitives: expected pixels are worked out by hand from the
// drawing rules (clipping with rounding, Bresenham, the joint flag, line
// styles, the ellipse stepping, text cutting and the image record layout).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gr.h"
#include "platform/video.h"

namespace {

class GrTest : public ::testing::Test {
protected:
    void SetUp() override {
        gr_reset_state();
        vid_set_mode(16);  // clears both pages, whole-screen clip
        vid_set_draw_page(0);
        vid_show_page(0);
    }
};

using Art = std::vector<std::string>;

// The pixels of a rectangle of page 0: '.' for colour 0, else the colour
// as a hex digit.
Art art(int x0, int y0, int w, int h, int page = 0) {
    Art rows;
    const uint8_t* p = vid_page(page);
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) {
            int c = p[y * SCREEN_WIDTH + x];
            row += c == 0 ? '.' : "0123456789ABCDEF"[c];
        }
        rows.push_back(row);
    }
    return rows;
}

int count_set(int page = 0) {
    int n = 0;
    const uint8_t* p = vid_page(page);
    for (int i = 0; i < PAGE_BYTES; ++i) n += p[i] != 0;
    return n;
}

bool page_is_clear(int page = 0) { return count_set(page) == 0; }

// ---- state and pixels ----

TEST_F(GrTest, ClipCornersAreSortedAndKeptOnScreen) {
    struct Case {
        int in[4], out[4];
    };
    const Case cases[] = {
        {{30, 20, 10, 5}, {10, 5, 30, 20}},
        {{700, 400, -5, -20}, {0, 0, 639, 349}},
        {{-1, 349, 640, 0}, {0, 0, 639, 349}},
        {{100, 100, 100, 100}, {100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        gr_set_clip(c.in[0], c.in[1], c.in[2], c.in[3]);
        int r[4];
        gr_get_clip(&r[0], &r[1], &r[2], &r[3]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(r[i], c.out[i]) << c.in[0] << "," << c.in[1] << " #" << i;
    }
}

TEST_F(GrTest, WriteModesCombineWithTheScreen) {
    // Old colour 1010, drawing colour 0110.
    const int want[4] = {0b0110, 0b0010, 0b1110, 0b1100};
    for (int mode = 0; mode < 4; ++mode) {
        vid_page(0)[0] = 0b1010;
        gr_set_color(0b0110);
        gr_set_write_mode(mode + 4);  // only the low two bits count
        gr_plot(0, 0);
        EXPECT_EQ(vid_page(0)[0], want[mode]) << "mode " << mode;
    }
}

TEST_F(GrTest, PixelsOutsideTheClipAreNeitherDrawnNorRead) {
    gr_set_clip(10, 10, 20, 20);
    gr_plot(9, 15);
    gr_plot(21, 15);
    gr_plot(15, 9);
    gr_plot(15, 21);
    EXPECT_TRUE(page_is_clear());
    gr_plot(10, 20);
    EXPECT_EQ(vid_page(0)[20 * SCREEN_WIDTH + 10], 15);

    vid_page(0)[5 * SCREEN_WIDTH + 5] = 7;
    EXPECT_EQ(gr_get_pixel(5, 5), 0);
    EXPECT_EQ(gr_get_pixel(10, 20), 15);
    gr_reset_clip_to_screen();
    EXPECT_EQ(gr_get_pixel(5, 5), 7);
}

// ---- lines ----

TEST_F(GrTest, BresenhamStepsAsStated) {
    // dx = 5, dy = 2: error starts at -1; steps -1 -> 3 -> -3 -> 1 -> -5.
    gr_move_to(0, 0);
    gr_line_to(5, 2);
    EXPECT_EQ(art(0, 0, 6, 3), (Art{"FF....", "..FF..", "....FF"}));
    // Steep line, dy = 4, dx = 1: error starts at -2.
    gr_move_to(10, 0);
    gr_line_to(11, 4);
    EXPECT_EQ(art(10, 0, 2, 5), (Art{"F.", "F.", ".F", ".F", ".F"}));
}

TEST_F(GrTest, LinesRunLeftToRightWhateverTheirDirection) {
    // Drawn from (5, 0) to (0, 2) it is the line from (0, 2) to (5, 0).
    gr_move_to(5, 0);
    gr_line_to(0, 2);
    EXPECT_EQ(art(0, 0, 6, 3), (Art{"....FF", "..FF..", "FF...."}));
    // A line to the current point itself is one pixel.
    gr_move_to(30, 30);
    gr_line_to(30, 30);
    EXPECT_EQ(art(29, 29, 3, 3), (Art{"...", ".F.", "..."}));
}

TEST_F(GrTest, ClippedEndsAreRoundedHalfAwayFromZero) {
    gr_set_clip(10, 0, 100, 100);
    // (0, 0) - (20, 3): the start moves to x 10, y 0 + 3 x 10 / 20 = 1.5 -> 2.
    gr_move_to(0, 0);
    gr_line_to(20, 3);
    EXPECT_EQ(art(10, 0, 11, 5), (Art{"...........", "...........", "FFFFF......", ".....FFFFFF",
                                      "..........."}));
    vid_set_mode(16);
    gr_set_clip(10, 0, 100, 100);
    // (0, 6) - (20, 3): offset -1.5 -> -2, the start becomes (10, 4).
    gr_move_to(0, 6);
    gr_line_to(20, 3);
    EXPECT_EQ(art(10, 2, 11, 4), (Art{"...........", ".....FFFFFF", "FFFFF......", "..........."}));
    EXPECT_EQ(count_set(), 11);
}

TEST_F(GrTest, ClippingWorksOnBothEndsAndRejectsOutsideSegments) {
    gr_set_clip(10, 10, 20, 20);
    // (0, 0) - (30, 15): the end goes to (20, 10), then the start to the
    // left edge (10, 5) and on to the top edge (20, 10): one pixel remains.
    gr_move_to(0, 0);
    gr_line_to(30, 15);
    EXPECT_EQ(count_set(), 1);
    EXPECT_EQ(vid_page(0)[10 * SCREEN_WIDTH + 20], 15);
    // Both ends above the clip: nothing, but the current point moves.
    gr_move_to(0, 0);
    gr_line_to(30, 5);
    EXPECT_EQ(count_set(), 1);
    gr_line_to(30, 5);  // from (30, 5): still outside
    EXPECT_EQ(count_set(), 1);
}

TEST_F(GrTest, EmptyClipDrawsNothing) {
    gr_set_clip(700, 0, 800, 10);  // x0 700, x1 639: nothing inside
    gr_move_to(0, 0);
    gr_line_to(639, 10);
    gr_box(0, 0, 0);
    gr_move_to(650, 5);
    gr_line_to(600, 5);
    gr_box(0, 0, 1);
    gr_move_to(320, 5);
    gr_ellipse(10, 3, 1);
    EXPECT_TRUE(page_is_clear());
}

TEST_F(GrTest, ChainedXorLinesSetSharedCornersOnce) {
    gr_set_write_mode(3);
    gr_set_color(5);
    struct L {
        int x0, y0, x1, y1, x2, y2, pixels;
    };
    const L shapes[] = {
        {5, 5, 15, 5, 15, 12, 11 + 7},
        // Up, then to the left: the second line is turned round, so the
        // shared corner is its last pixel and that one is left out.
        {5, 12, 5, 5, 0, 5, 8 + 5},
    };
    for (const L& l : shapes) {
        auto draw = [&] {
            gr_move_to(l.x0, l.y0);
            gr_line_to(l.x1, l.y1);
            gr_line_to(l.x2, l.y2);
        };
        draw();
        EXPECT_EQ(count_set(), l.pixels);
        EXPECT_EQ(vid_page(0)[l.y1 * SCREEN_WIDTH + l.x1], 5);  // the corner
        EXPECT_EQ(vid_page(0)[l.y2 * SCREEN_WIDTH + l.x2], 5);
        draw();
        EXPECT_TRUE(page_is_clear());
    }

    // With the joint flag set, a line to the current point draws nothing.
    gr_move_to(40, 40);
    gr_line_to(45, 40);
    gr_line_to(45, 40);
    EXPECT_EQ(count_set(), 6);
}

TEST_F(GrTest, ClippedStartClearsTheJointFlag) {
    gr_set_clip(10, 0, 100, 100);
    gr_move_to(20, 5);
    gr_line_to(0, 5);  // ends outside; joint flag set
    // From (0, 5) to (15, 20): the start moves to (10, 15), and since it
    // was clipped away that pixel is drawn.
    gr_line_to(15, 20);
    EXPECT_EQ(vid_page(0)[15 * SCREEN_WIDTH + 10], 15);
    EXPECT_EQ(vid_page(0)[20 * SCREEN_WIDTH + 15], 15);
    EXPECT_EQ(count_set(), 11 + 6);
}

TEST_F(GrTest, LineStyleRestartsForEveryLine) {
    gr_set_line_style(0xF000);
    gr_move_to(0, 0);
    gr_line_to(7, 0);
    // The second line skips the shared corner without using a bit.
    gr_line_to(7, 7);
    EXPECT_EQ(art(0, 0, 8, 8),
              (Art{"FFFF....", ".......F", ".......F", ".......F", ".......F", "........", "........",
                   "........"}));
}

// ---- boxes ----

TEST_F(GrTest, OutlineBoxRunsOneLineStyleRoundAllEdges) {
    // 1100 1100 ...: top edge uses bits 0-4, the right edge 5-7 (its first
    // pixel is the corner, left out), the bottom edge runs left to right
    // over bits 8-11 without the shared corner, the left edge 12-13.
    gr_set_line_style(0xCCCC);
    gr_move_to(0, 0);
    gr_box(4, 3, 0);
    EXPECT_EQ(art(0, 0, 5, 4), (Art{"FF..F", "F...F", "F....", "FF..."}));
}

TEST_F(GrTest, XorOutlineBoxesVanishWhenDrawnTwice) {
    gr_set_write_mode(3);
    gr_set_color(9);
    const int corners[][4] = {{10, 10, 19, 15}, {19, 15, 10, 10}, {19, 10, 10, 15}, {10, 15, 19, 10},
                              {30, 30, 31, 31}, {40, 40, 40, 45}, {50, 50, 55, 50}};
    for (const auto& c : corners) {
        gr_move_to(c[0], c[1]);
        gr_box(c[2], c[3], 0);
        int w = std::abs(c[2] - c[0]) + 1, h = std::abs(c[3] - c[1]) + 1;
        int perimeter = (w == 1 || h == 1) ? w * h : 2 * (w + h) - 4;
        EXPECT_EQ(count_set(), perimeter) << c[0] << "," << c[1] << " - " << c[2] << "," << c[3];
        gr_move_to(c[0], c[1]);
        gr_box(c[2], c[3], 0);
        EXPECT_TRUE(page_is_clear());
    }
}

TEST_F(GrTest, DegenerateOutlineBoxesAreSingleLines) {
    gr_move_to(3, 1);
    gr_box(3, 4, 0);
    gr_move_to(6, 2);
    gr_box(9, 2, 0);
    EXPECT_EQ(art(0, 0, 10, 6), (Art{"..........", "...F......", "...F..FFFF", "...F......",
                                     "...F......", ".........."}));
}

TEST_F(GrTest, FilledBoxesStayInsideTheClip) {
    gr_set_clip(2, 2, 5, 4);
    gr_set_color(3);
    gr_move_to(8, 0);
    gr_box(0, 7, 1);
    EXPECT_EQ(art(0, 0, 8, 8), (Art{"........", "........", "..3333..", "..3333..", "..3333..",
                                    "........", "........", "........"}));
    EXPECT_EQ(count_set(), 12);
    // Entirely outside: nothing.
    gr_move_to(10, 10);
    gr_box(20, 20, 1);
    EXPECT_EQ(count_set(), 12);
}

TEST_F(GrTest, FillPatternIsAnchoredToTheScreen) {
    const uint8_t checker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    gr_set_fill_pattern(checker);
    gr_set_color(4);
    // Two boxes side by side at odd positions, one with its corners swapped.
    gr_move_to(3, 2);
    gr_box(10, 7, 2);
    gr_move_to(25, 9);
    gr_box(11, 2, 7);
    // 0x55 on even rows sets odd columns, 0xAA on odd rows even columns.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 30; ++x) {
            bool in_boxes = x >= 3 && x <= 25 && y >= 2 && y <= (x <= 10 ? 7 : 9);
            int want = in_boxes && ((x + y) & 1) ? 4 : 0;
            ASSERT_EQ(vid_page(0)[y * SCREEN_WIDTH + x], want) << x << "," << y;
        }
}

TEST_F(GrTest, PatternFillCombinesOnlyItsSetBits) {
    const uint8_t stripes[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
    std::memset(vid_page(0), 0b1100, SCREEN_WIDTH * 2);
    gr_set_fill_pattern(stripes);
    gr_set_color(0b1010);
    gr_set_write_mode(3);
    gr_move_to(2, 0);
    gr_box(21, 1, 3);
    // Columns 0-3 of every 8 are XORed (1100 ^ 1010 = 0110), 4-7 untouched.
    for (int x = 0; x < 24; ++x) {
        int want = (x >= 2 && x <= 21 && (x & 7) < 4) ? 0b0110 : 0b1100;
        EXPECT_EQ(vid_page(0)[x], want) << x;
        EXPECT_EQ(vid_page(0)[SCREEN_WIDTH + x], want) << x;
    }
}

// ---- ellipses ----

TEST_F(GrTest, EllipseOutlinesFollowTheStepping) {
    struct Case {
        int rx, ry;
        Art outline, filled;
    };
    const Case cases[] = {
        // rx 3, ry 2: region 1 ends at x 3, y 0; region 2 draws nothing.
        {3, 2,
         {"..FFF..", ".F...F.", "F.....F", ".F...F.", "..FFF.."},
         {"..FFF..", ".FFFFF.", "FFFFFFF", ".FFFFF.", "..FFF.."}},
        // rx 2, ry 4: region 1 leaves at x 1, y 3; region 2 walks down.
        {2, 4,
         {"..F..", ".F.F.", "F...F", "F...F", "F...F", "F...F", "F...F", ".F.F.", "..F.."},
         {"..F..", ".FFF.", "FFFFF", "FFFFF", "FFFFF", "FFFFF", "FFFFF", ".FFF.", "..F.."}},
        // rx 1, ry 1.
        {1, 1, {".F.", "F.F", ".F."}, {".F.", "FFF", ".F."}},
    };
    for (const Case& c : cases) {
        for (int filled = 0; filled < 2; ++filled) {
            vid_set_mode(16);
            gr_move_to(50, 50);
            gr_ellipse(c.rx, c.ry, filled);
            EXPECT_EQ(art(50 - c.rx, 50 - c.ry, 2 * c.rx + 1, 2 * c.ry + 1), filled ? c.filled : c.outline)
                << c.rx << " x " << c.ry << (filled ? " filled" : " outline");
            int n = 0;
            for (const std::string& row : filled ? c.filled : c.outline)
                for (char ch : row) n += ch != '.';
            EXPECT_EQ(count_set(), n) << "pixels outside the ellipse box";
        }
    }
}

TEST_F(GrTest, EllipsesSetEveryPixelOnce) {
    // An XOR ellipse on a clear page shows the same pixels as a replaced one
    // only when no pixel or span row is drawn twice.
    for (int rx = 1; rx <= 13; rx += 3)
        for (int ry = 1; ry <= 13; ry += 2)
            for (int fill = 0; fill < 2; ++fill) {
                vid_set_mode(16);
                gr_set_write_mode(0);
                gr_move_to(100, 100);
                gr_ellipse(rx, ry, fill);
                std::vector<uint8_t> replaced(vid_page(0), vid_page(0) + PAGE_BYTES);
                vid_set_mode(16);
                gr_set_write_mode(3);
                gr_ellipse(rx, ry, fill);
                ASSERT_EQ(std::memcmp(vid_page(0), replaced.data(), PAGE_BYTES), 0)
                    << rx << " x " << ry << " fill " << fill;
            }
}

TEST_F(GrTest, DegenerateEllipsesAreSolidLines) {
    gr_set_line_style(0x0000);  // ignored
    gr_set_color(6);
    gr_move_to(10, 10);
    gr_ellipse(0, 3, 1);
    EXPECT_EQ(art(9, 6, 3, 9), (Art{"...", ".6.", ".6.", ".6.", ".6.", ".6.", ".6.", ".6.", "..."}));
    EXPECT_EQ(count_set(), 7);

    vid_set_mode(16);
    gr_move_to(10, 10);
    gr_ellipse(0, -2, 0);  // rx 0: a line whatever ry is
    EXPECT_EQ(count_set(), 5);

    vid_set_mode(16);
    gr_move_to(10, 10);
    gr_ellipse(2, 0, 2);
    EXPECT_EQ(art(7, 9, 7, 3), (Art{".......", ".66666.", "......."}));

    vid_set_mode(16);
    gr_ellipse(-1, 3, 1);
    gr_ellipse(3, -1, 1);
    EXPECT_TRUE(page_is_clear());
}

TEST_F(GrTest, EllipseClearsTheJointFlag) {
    gr_set_write_mode(3);
    gr_move_to(10, 10);
    gr_line_to(20, 10);  // joint flag set, current point (20, 10)
    gr_ellipse(-1, 0, 0);
    gr_line_to(20, 15);  // draws its first pixel again: the corner toggles off
    EXPECT_EQ(vid_page(0)[10 * SCREEN_WIDTH + 20], 0);
    EXPECT_EQ(count_set(), 10 + 5);
}

// ---- text ----

// A 6 x 8 test font: 'a' a full cell, 'd' a diagonal (row r sets column r
// mod 6), every other code blank.
struct TestFont {
    uint8_t data[4 + 256 * 8] = {6, 0, 8, 0};
    TestFont() {
        for (int r = 0; r < 8; ++r) {
            data[4 + 'a' * 8 + r] = 0xFF;  // bits beyond the width are ignored
            data[4 + 'd' * 8 + r] = static_cast<uint8_t>(0x80 >> (r % 6));
        }
    }
};

TEST_F(GrTest, TextIsCutAtTheScreenEdges) {
    static TestFont font;
    gr_set_font(font.data);
    gr_set_color(2);
    gr_text(-10, 0, "aaa", 0);
    // First cell -10..-5 skipped, the second shows its columns 4 and 5 at
    // x 0 and 1, the third covers 2..7.
    EXPECT_EQ(art(0, 0, 10, 1), (Art{"22222222.."}));
    EXPECT_EQ(count_set(), 8 * 8);
    EXPECT_EQ(gr_text_width("aaa"), 18);

    // At the right edge of the screen the second cell keeps 4 columns.
    gr_text(630, 10, "aaa", 0);
    EXPECT_EQ(art(628, 10, 12, 1), (Art{"..2222222222"}));
    EXPECT_EQ(count_set(), 8 * 8 + 10 * 8);
}

TEST_F(GrTest, TextIsCutAtEveryClipEdge) {
    static TestFont font;
    gr_set_font(font.data);
    gr_set_clip(3, 13, 8, 100);
    gr_text(0, 10, "dda", 0);
    // Rows 0-2 lie above the clip; columns 3..8 remain.
    EXPECT_EQ(art(0, 10, 12, 8), (Art{"............", "............", "............", "...F........",
                                      "....F.......", ".....F......", "......F.....", ".......F...."}));
    EXPECT_EQ(count_set(), 5);

    // Text wholly below, above or right of the clip draws nothing.
    vid_set_mode(16);
    gr_set_clip(3, 13, 8, 100);
    gr_text(0, 101, "aaa", 0);
    gr_text(0, 5, "aaa", 0);  // rows 5..12
    gr_text(9, 20, "aaa", 0);
    EXPECT_TRUE(page_is_clear());
}

TEST_F(GrTest, TextDrawsOnlyGlyphBitsAndHonoursSpacing) {
    static TestFont font;
    gr_set_font(font.data);
    std::memset(vid_page(0), 0b0011, SCREEN_WIDTH * 8);
    gr_set_color(0b0101);
    gr_set_write_mode(3);
    gr_set_char_spacing(2 + 256);  // only the low byte counts
    gr_text(0, 0, "d d", 0);
    EXPECT_EQ(gr_text_width("d d"), 24);
    // Row 0: column 0 of cells at 0 and 16 (0011 ^ 0101 = 0110).
    EXPECT_EQ(art(0, 0, 18, 2), (Art{"633333333333333363", "363333333333333336"}));
}

TEST_F(GrTest, WideFontsUseTwoBytesPerRow) {
    // 10 x 2 font; glyph 'w' row 0 all bits, row 1 only the tenth column.
    static uint8_t wide[4 + 256 * 2 * 2] = {10, 0, 2, 0};
    wide[4 + 'w' * 4 + 0] = 0xFF;
    wide[4 + 'w' * 4 + 1] = 0xFF;
    wide[4 + 'w' * 4 + 2] = 0x00;
    wide[4 + 'w' * 4 + 3] = 0x40;
    gr_set_font(wide);
    gr_text(1, 1, "ww", 0);
    EXPECT_EQ(art(0, 1, 22, 2), (Art{".FFFFFFFFFFFFFFFFFFFF.", "..........F.........F."}));
}

// ---- images ----

// Row 0: colours 0..9; row 1: colours 15..6. Worked out plane by plane.
const uint8_t ten_by_two[8 + 2 * 4 * 2] = {
    4, 0, 1, 0, 10, 0, 2, 0,
    0x55, 0x40, 0x33, 0x00, 0x0F, 0x00, 0x00, 0xC0,  // 0..9
    0xAA, 0x80, 0xCC, 0xC0, 0xF0, 0xC0, 0xFF, 0x00,  // 15..6
};

TEST_F(GrTest, ImageRecordsAreUnpackedPlaneByPlane) {
    std::memset(vid_page(0), 7, SCREEN_WIDTH * 4);
    gr_put_image(3, 1, ten_by_two, 0);
    EXPECT_EQ(art(2, 0, 12, 4), (Art{"777777777777", "7.1234567897", "7FEDCBA98767", "777777777777"}));
}

TEST_F(GrTest, ImageModesAndInversion) {
    // 1 x 1 images of colour 0110 on a screen of 1010.
    struct Case {
        int mode, want;
    };
    const Case cases[] = {{0, 0b0110}, {1, 0b0010}, {2, 0b1110}, {3, 0b1100},
                          {4, 0b1001}, {5, 0b1000}, {6, 0b1011}, {7, 0b0011}};
    const uint8_t dot[12] = {4, 0, 1, 0, 1, 0, 1, 0, 0x00, 0x80, 0x80, 0x00};
    for (const Case& c : cases) {
        vid_page(0)[0] = 0b1010;
        gr_put_image(0, 0, dot, c.mode);
        EXPECT_EQ(vid_page(0)[0], c.want) << "mode " << c.mode;
    }
}

TEST_F(GrTest, ImagesReachingOutsideTheClipAreRefused) {
    gr_set_clip(10, 10, 30, 30);
    gr_put_image(9, 10, ten_by_two, 0);   // left
    gr_put_image(10, 9, ten_by_two, 0);   // above
    gr_put_image(22, 10, ten_by_two, 0);  // right end at 31
    gr_put_image(10, 30, ten_by_two, 0);  // bottom row at 31
    EXPECT_TRUE(page_is_clear());
    gr_put_image(21, 29, ten_by_two, 0);  // exactly fits
    EXPECT_EQ(count_set(), 19);

    uint8_t buffer[64];
    std::memset(buffer, 0xEE, sizeof buffer);
    gr_get_image(9, 10, 20, 20, buffer);
    gr_get_image(10, 10, 20, 31, buffer);
    for (uint8_t b : buffer) ASSERT_EQ(b, 0xEE);
}

TEST_F(GrTest, GetImageMakesTheRecordAndClearsBitsBeyondTheWidth) {
    gr_put_image(101, 41, ten_by_two, 0);
    uint8_t got[sizeof ten_by_two];
    std::memset(got, 0xEE, sizeof got);
    // Corners given the other way round describe the same rectangle.
    gr_get_image(110, 42, 101, 41, got);
    EXPECT_EQ(std::memcmp(got, ten_by_two, sizeof got), 0);
}

TEST_F(GrTest, ImagesRoundTripAtOddPositions) {
    // A varied picture, read at x 3 and put back at other odd offsets over a
    // background that must survive beside it.
    uint8_t* p = vid_page(0);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) p[y * SCREEN_WIDTH + x] = static_cast<uint8_t>((x * 5 + y * 11 + x * y) & 15);
    for (int w : {1, 7, 8, 9, 13, 17, 30}) {
        int h = 5;
        std::vector<uint8_t> image(static_cast<size_t>(image_record_size(w, h)), 0xEE);
        gr_get_image(3, 2, 3 + w - 1, 2 + h - 1, image.data());
        EXPECT_EQ(image[0] | image[1] << 8, 4);
        EXPECT_EQ(image[2] | image[3] << 8, 1);
        EXPECT_EQ(image[4] | image[5] << 8, w);
        EXPECT_EQ(image[6] | image[7] << 8, h);
        int bpp = (w + 7) / 8;
        if (w % 8) {
            for (int r = 0; r < h; ++r)
                for (int plane = 0; plane < 4; ++plane)
                    EXPECT_EQ(image[8 + r * 4 * bpp + plane * bpp + bpp - 1] & (0xFF >> (w % 8)), 0);
        }

        for (int dx : {61, 203, 333}) {
            std::memset(p + 100 * SCREEN_WIDTH, 9, SCREEN_WIDTH * 10);
            gr_put_image(dx, 101, image.data(), 0);
            for (int y = 100; y < 110; ++y)
                for (int x = dx - 9; x < dx + w + 9; ++x) {
                    bool in = x >= dx && x < dx + w && y >= 101 && y < 101 + h;
                    int want = in ? p[(y - 101 + 2) * SCREEN_WIDTH + x - dx + 3] : 9;
                    ASSERT_EQ(p[y * SCREEN_WIDTH + x], want) << "w " << w << " at " << x << "," << y;
                }
        }
    }
}

}  // namespace
