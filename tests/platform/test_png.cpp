// Pages rendered through the palette as the display shows them, written
// as PNG files and read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/png_write.h"
#include "platform/video.h"
#include "support/png_read.h"

namespace {

class PngTest : public ::testing::Test {
protected:
    void SetUp() override { vid_set_mode(16); }  // clear pages, default palette
    std::string temp_path(const char* name) {
        return ::testing::TempDir() + "quardent_gr_" + name;
    }
};

TEST_F(PngTest, RenderUsesTheReducedPalette) {
    uint8_t colours[48] = {};
    // Entry 1: 0x3F, 0x40, 0xBF -> 0, 85, 170; entry 2: 0xC0, 0x7F, 0xFF -> 255, 85, 255.
    const uint8_t e1[3] = {0x3F, 0x40, 0xBF}, e2[3] = {0xC0, 0x7F, 0xFF};
    for (int c = 0; c < 3; ++c) {
        colours[3 + c] = e1[c];
        colours[6 + c] = e2[c];
    }
    vid_set_palette(colours);
    vid_page(1)[0] = 1;
    vid_page(1)[SCREEN_WIDTH * SCREEN_HEIGHT - 1] = 2;
    std::vector<uint8_t> rgb(PAGE_BYTES * 3, 0x11);
    vid_render_rgb(1, rgb.data());
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 85);
    EXPECT_EQ(rgb[2], 170);
    EXPECT_EQ(rgb[3], 0);  // colour 0
    size_t last = (PAGE_BYTES - 1) * 3;
    EXPECT_EQ(rgb[last], 255);
    EXPECT_EQ(rgb[last + 1], 85);
    EXPECT_EQ(rgb[last + 2], 255);
}

TEST_F(PngTest, PageSurvivesTheRoundTrip) {
    // The default palette; every colour somewhere on the page.
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) vid_page(0)[y * SCREEN_WIDTH + x] = static_cast<uint8_t>((x / 3 + y) & 15);
    std::string path = temp_path("page.png");
    ASSERT_TRUE(png_write_page(path.c_str(), 0));

    RgbImage image;
    ASSERT_TRUE(png_read_rgb(path, image));
    ASSERT_EQ(image.width, SCREEN_WIDTH);
    ASSERT_EQ(image.height, SCREEN_HEIGHT);
    std::vector<uint8_t> want(PAGE_BYTES * 3);
    vid_render_rgb(0, want.data());
    EXPECT_EQ(image.rgb, want);
    // Spot check: colour 5 of the default palette (FF 80 00) shows as 255, 170, 0.
    const uint8_t* px = image.at(15, 0);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 170);
    EXPECT_EQ(px[2], 0);
    std::remove(path.c_str());
}

TEST_F(PngTest, AnySizeRoundTripsAndBadPathsFail) {
    const int w = 7, h = 3;
    std::vector<uint8_t> rgb(w * h * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 37);
    std::string path = temp_path("small.png");
    ASSERT_TRUE(png_write_rgb(path.c_str(), rgb.data(), w, h));
    RgbImage image;
    ASSERT_TRUE(png_read_rgb(path, image));
    EXPECT_EQ(image.width, w);
    EXPECT_EQ(image.height, h);
    EXPECT_EQ(image.rgb, rgb);
    std::remove(path.c_str());

    EXPECT_FALSE(png_write_rgb("/nonexistent-dir/x.png", rgb.data(), w, h));
    EXPECT_FALSE(png_read_rgb("/nonexistent-dir/x.png", image));
    // A file that is not a PNG.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("not a picture", f);
    std::fclose(f);
    EXPECT_FALSE(png_read_rgb(path, image));
    std::remove(path.c_str());
}

}  // namespace
