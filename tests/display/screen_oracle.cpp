#include "display/screen_oracle.h"

#include <cstring>
#include <sstream>

#include "platform/gr.h"

Canvas Canvas::of_page(int page) {
  Canvas c;
  std::memcpy(c.px.data(), vid_page(page), PAGE_BYTES);
  return c;
}

void Canvas::fill(int x, int y, int w, int h, int colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, colour);
}

void Canvas::bevel(int x, int y, int w, int h, int tl, int br) {
  for (int i = x; i < x + w; ++i) set(i, y, tl);
  for (int j = y; j < y + h; ++j) set(x, j, tl);
  for (int j = y + 1; j < y + h; ++j) set(x + w - 1, j, br);
  for (int i = x + 1; i < x + w; ++i) set(i, y + h - 1, br);
}

void Canvas::dialog_frame(int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, ((i + j) % 2 == 0) ? 14 : 0);
  for (int i = x; i < x + w; ++i) {
    set(i, y, 14);
    set(i, y + h - 1, 14);
  }
  for (int j = y; j < y + h; ++j) {
    set(x, j, 14);
    set(x + w - 1, j, 14);
  }
}

void Canvas::text(int x, int y, const std::string& s, int colour, const uint8_t* font) {
  if (font == nullptr) font = font_6x8;
  const int width = font[0];
  const int height = font[2] | (font[3] << 8);
  const int row_bytes = width > 8 ? 2 : 1;
  for (size_t k = 0; k < s.size(); ++k) {
    const uint8_t* glyph = font + 4 + static_cast<size_t>(static_cast<uint8_t>(s[k])) * height * row_bytes;
    for (int r = 0; r < height; ++r) {
      int bits = glyph[r * row_bytes] << 8;
      if (row_bytes == 2) bits |= glyph[r * row_bytes + 1];
      for (int c = 0; c < width; ++c)
        if (bits & (0x8000 >> c)) set(x + static_cast<int>(k) * width + c, y + r, colour);
    }
  }
}

void fill_image_record(uint8_t* image, int w, int h, const std::function<int(int, int)>& colour) {
  const int bytes = (w + 7) / 8;
  std::memset(image, 0, static_cast<size_t>(image_record_size(w, h)));
  image[0] = 4;
  image[2] = 1;
  image[4] = static_cast<uint8_t>(w);
  image[5] = static_cast<uint8_t>(w >> 8);
  image[6] = static_cast<uint8_t>(h);
  image[7] = static_cast<uint8_t>(h >> 8);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int c = colour(x, y);
      for (int p = 0; p < 4; ++p)
        if (c & (1 << p)) image[8 + (y * 4 + p) * bytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
}

int image_pixel(const uint8_t* image, int x, int y) {
  const int w = image[4] | (image[5] << 8);
  const int bytes = (w + 7) / 8;
  const uint8_t* row = image + 8 + static_cast<size_t>(y) * 4 * bytes;
  int colour = 0;
  for (int p = 0; p < 4; ++p)
    if (row[p * bytes + x / 8] & (0x80 >> (x % 8))) colour |= 1 << p;
  return colour;
}

void Canvas::picture(int x, int y, const uint8_t* image, bool inverted) {
  const int w = image[4] | (image[5] << 8);
  const int h = image[6] | (image[7] << 8);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int c = image_pixel(image, i, j);
      set(x + i, y + j, inverted ? 15 - c : c);
    }
}

void Canvas::copy_from(const Canvas& other, int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, other.at(i, j));
}

int count_differences(const Canvas& want, int page, int x, int y, int w, int h, std::string* report) {
  const uint8_t* p = vid_page(page);
  int n = 0;
  std::ostringstream out;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      const int got = p[j * SCREEN_WIDTH + i];
      if (got == want.at(i, j)) continue;
      if (n < 8) out << " (" << i << "," << j << ") got " << got << " want " << int(want.at(i, j)) << ";";
      ++n;
    }
  if (report) *report = out.str();
  return n;
}

void fill_page_with_noise(int page, unsigned seed) {
  uint8_t* p = vid_page(page);
  unsigned s = seed * 2654435761u + 1;
  for (int i = 0; i < PAGE_BYTES; ++i) {
    s = s * 1103515245u + 12345u;
    p[i] = static_cast<uint8_t>((s >> 16) & 15);
  }
}
