// Pictures of the screen pages as PNG files.
#include "platform/png_write.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/video.h"

void vid_render_rgb(int page, uint8_t* rgb) {
    // The 16 colours as the display shows them.
    const uint8_t* pal = vid_palette();
    uint8_t shown[16][3];
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) shown[i][c] = vid_reduce_component(pal[i * 3 + c]);
    const uint8_t* src = vid_page(page);
    for (int i = 0; i < PAGE_BYTES; ++i, rgb += 3) {
        const uint8_t* colour = shown[src[i] & 15];
        rgb[0] = colour[0];
        rgb[1] = colour[1];
        rgb[2] = colour[2];
    }
}

bool png_write_rgb(const char* path, const uint8_t* rgb, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(rgb + static_cast<size_t>(y) * width * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool png_write_page(const char* path, int page) {
    std::vector<uint8_t> rgb(static_cast<size_t>(PAGE_BYTES) * 3);
    vid_render_rgb(page, rgb.data());
    return png_write_rgb(path, rgb.data(), SCREEN_WIDTH, SCREEN_HEIGHT);
}
