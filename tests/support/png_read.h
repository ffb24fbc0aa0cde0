// Reads a PNG file into 8-bit RGB for the tests (any PNG colour type;
// alpha is dropped, 16-bit channels are reduced to 8 bits).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3, rows from the top

    // The R, G, B bytes of one pixel.
    const uint8_t* at(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

// False when the file cannot be read as a PNG.
bool png_read_rgb(const std::string& path, RgbImage& out);
