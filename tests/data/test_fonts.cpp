#include <gtest/gtest.h>

#include <cstdint>
#include <bit>
#include <map>
#include <string>

#include "platform/gr.h"

namespace {

struct FontCase {
  const char* name;
  const uint8_t* font;
  int width;
  int height;
};

const FontCase kFonts[] = {
    {"font_6x8", font_6x8, 6, 8},
    {"font_8x14", font_8x14, 8, 14},
};

// Row y of character c; both fonts are at most 8 pixels wide, one byte a row.
uint8_t row(const FontCase& f, int c, int y) { return f.font[4 + c * f.height + y]; }

bool pixel(const FontCase& f, int c, int x, int y) { return row(f, c, y) & (0x80 >> x); }

bool blank(const FontCase& f, int c) {
  for (int y = 0; y < f.height; ++y)
    if (row(f, c, y)) return false;
  return true;
}

uint8_t cell_mask(const FontCase& f) { return static_cast<uint8_t>(0xFF << (8 - f.width)); }

}  // namespace

TEST(Fonts, RecordsCarryTheirCellSize) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.font[0], f.width);
    EXPECT_EQ(f.font[1], 0);
    EXPECT_EQ(f.font[2] | f.font[3] << 8, f.height);
  }
}

TEST(Fonts, BlankAndDrawnCharacters) {
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.name);
    for (int c : {0x00, 0x20, 0xFF}) EXPECT_TRUE(blank(f, c)) << std::hex << c;
    for (int c = 0x21; c <= 0x7E; ++c) EXPECT_FALSE(blank(f, c)) << "printable " << char(c);
    // The option mark and the box-drawing and block characters.
    EXPECT_FALSE(blank(f, 0xFE));
    for (int c = 0xB0; c <= 0xDF; ++c) EXPECT_FALSE(blank(f, c)) << std::hex << c;
    // The full block is the whole cell: the text-entry cursor covers it.
    for (int y = 0; y < f.height; ++y) EXPECT_EQ(row(f, 0xDB, y), cell_mask(f)) << "row " << y;
  }
}

TEST(Fonts, SmallFontStaysInsideItsSixColumns) {
  const FontCase& f = kFonts[0];
  for (int c = 0; c < 256; ++c)
    for (int y = 0; y < f.height; ++y)
      EXPECT_EQ(row(f, c, y) & ~cell_mask(f), 0) << std::hex << c << " row " << y;
}

// Letters keep column 0 clear so that text set without spacing keeps one
// pixel between characters; capitals stand in rows 0..6, lower case has
// its x-height in rows 2..6 and only the descenders reach row 7.
TEST(Fonts, SmallFontLettersShareOneBodyAndBaseline) {
  const FontCase& f = kFonts[0];
  auto rows_used = [&](int c) {
    unsigned used = 0;
    for (int y = 0; y < f.height; ++y)
      if (row(f, c, y)) used |= 1u << y;
    return used;
  };
  for (int c = 'A'; c <= 'Z'; ++c) {
    SCOPED_TRACE(std::string(1, char(c)));
    for (int y = 0; y < f.height; ++y) EXPECT_FALSE(pixel(f, c, 0, y)) << "row " << y;
    EXPECT_EQ(rows_used(c), 0x7Fu);
  }
  for (int c = 'a'; c <= 'z'; ++c) {
    SCOPED_TRACE(std::string(1, char(c)));
    for (int y = 0; y < f.height; ++y) EXPECT_FALSE(pixel(f, c, 0, y)) << "row " << y;
    unsigned used = rows_used(c);
    bool descender = std::string("gjpqy").find(char(c)) != std::string::npos;
    bool ascender = std::string("bdfhiklt").find(char(c)) != std::string::npos;
    EXPECT_EQ((used >> 7) & 1, descender ? 1u : 0u) << "row 7";
    EXPECT_NE(used & 0x40, 0u) << "row 6";
    if (ascender) {
      EXPECT_NE(used & 0x01, 0u) << "row 0";
    } else if (c != 'j') {
      EXPECT_EQ(used & 0x03, 0u) << "rows 0..1 above the x-height";
    }
  }
}

// The box-drawing characters 0xB3..0xDA join their neighbours: every line
// that leaves a cell meets the cell edge at the same pixels as the matching
// line of any other box character, one pixel for a single line and two for
// a double one, and the edges without a line stay clear. Each entry gives
// the weight of the line going up, down, left and right (0 none, 1 single,
// 2 double).
TEST(Fonts, BoxDrawingLinesMeetAtTheSameEdgePixels) {
  static const char* const kArms[] = {
      "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200",  // B3..BA
      "0220", "2020", "2010", "1020", "0110", "1001", "1011", "0111",  // BB..C2
      "1101", "0011", "1111", "1102", "2201", "2002", "0202", "2022",  // C3..CA
      "0222", "2202", "0022", "2222", "1022", "2011", "0122", "0211",  // CB..D2
      "2001", "1002", "0102", "0201", "2211", "1122", "1010", "0101",  // D3..DA
  };
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.name);
    std::map<int, unsigned> vertical, horizontal;  // edge pattern seen per weight
    for (int i = 0; i < 40; ++i) {
      int c = 0xB3 + i;
      unsigned top = 0, bottom = 0, left = 0, right = 0;
      for (int x = 0; x < f.width; ++x) {
        top |= unsigned(pixel(f, c, x, 0)) << x;
        bottom |= unsigned(pixel(f, c, x, f.height - 1)) << x;
      }
      for (int y = 0; y < f.height; ++y) {
        left |= unsigned(pixel(f, c, 0, y)) << y;
        right |= unsigned(pixel(f, c, f.width - 1, y)) << y;
      }
      const std::pair<std::map<int, unsigned>*, unsigned> edges[] = {
          {&vertical, top}, {&vertical, bottom}, {&horizontal, left}, {&horizontal, right}};
      for (int e = 0; e < 4; ++e) {
        int weight = kArms[i][e] - '0';
        unsigned pattern = edges[e].second;
        SCOPED_TRACE(testing::Message() << std::hex << "char " << c << " edge " << "udlr"[e]);
        EXPECT_EQ(std::popcount(pattern), weight);
        if (weight == 0) continue;
        auto [seen, inserted] = edges[e].first->emplace(weight, pattern);
        EXPECT_EQ(seen->second, pattern);
      }
    }
  }
}
