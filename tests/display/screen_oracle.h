// A plain model of a 640 x 350 screen for the display and toolkit tests:
// the expected picture is painted here rectangle by rectangle, glyph by
// glyph and image record by image record, without the drawing primitives,
// and then compared with a page.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/video.h"

struct Canvas {
  std::vector<uint8_t> px = std::vector<uint8_t>(PAGE_BYTES, 0);

  static Canvas of_page(int page);

  uint8_t& at(int x, int y) { return px[static_cast<size_t>(y) * SCREEN_WIDTH + x]; }
  uint8_t at(int x, int y) const { return px[static_cast<size_t>(y) * SCREEN_WIDTH + x]; }
  void set(int x, int y, int colour) {
    if (x >= 0 && y >= 0 && x < SCREEN_WIDTH && y < SCREEN_HEIGHT) at(x, y) = static_cast<uint8_t>(colour);
  }

  void fill(int x, int y, int w, int h, int colour);
  // Left and top edge in tl, right and bottom edge in br.
  void bevel(int x, int y, int w, int h, int tl, int br);
  void panel(int x, int y, int w, int h, int fill_colour, int tl, int br) {
    fill(x, y, w, h, fill_colour);
    bevel(x, y, w, h, tl, br);
  }
  // Black ground, a one-pixel checker of colour 14 anchored to the screen,
  // a colour-14 outline.
  void dialog_frame(int x, int y, int w, int h);
  // Set pixels of the glyphs of the 6 x 8 font (or another font record).
  void text(int x, int y, const std::string& s, int colour, const uint8_t* font = nullptr);
  // An image record with its top-left pixel at (x, y); inverted: 15 - c.
  void picture(int x, int y, const uint8_t* image, bool inverted = false);
  // Copies a rectangle from another canvas.
  void copy_from(const Canvas& other, int x, int y, int w, int h);
};

// Writes an image record of w x h pixels with colour(x, y) at each pixel.
void fill_image_record(uint8_t* image, int w, int h, const std::function<int(int, int)>& colour);

// Colour of pixel (x, y) of an image record.
int image_pixel(const uint8_t* image, int x, int y);

// Number of pixels where the page differs from the canvas inside the
// rectangle, with the first few described in *report.
int count_differences(const Canvas& want, int page, int x, int y, int w, int h, std::string* report);
inline int count_differences(const Canvas& want, int page, std::string* report) {
  return count_differences(want, page, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, report);
}

// Fills a page with a pattern that differs from pixel to pixel, so that a
// wrongly restored or shifted area shows.
void fill_page_with_noise(int page, unsigned seed);
