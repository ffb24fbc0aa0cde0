// Speed of the page copy that restores the board, of tile-sized image
// puts and of a line of text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gr.h"
#include "platform/video.h"

namespace {

void setup_screen() {
    gr_reset_state();
    vid_set_mode(16);
    vid_set_draw_page(0);
    uint8_t* p1 = vid_page(1);
    for (int i = 0; i < PAGE_BYTES; ++i) p1[i] = static_cast<uint8_t>(i * 7 & 15);
}

// The board area from page 1 to page 0: 78 columns by 336 rows.
void BM_CopyBoardArea(benchmark::State& state) {
    setup_screen();
    for (auto _ : state) {
        vid_copy_block(1, 1, 7, 78, 336, 1, 7);
        benchmark::DoNotOptimize(vid_page(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 78 * 8 * 336);
}
BENCHMARK(BM_CopyBoardArea);

// The same bytes as one plain memcpy, for comparison.
void BM_MemcpySameBytes(benchmark::State& state) {
    std::vector<uint8_t> src(78 * 8 * 336, 3), dst(78 * 8 * 336);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_MemcpySameBytes);

// A 40 x 40 tile picture at an odd x, in replace and in AND/OR modes.
void BM_PutImage40(benchmark::State& state) {
    setup_screen();
    std::vector<uint8_t> image(TILE_IMAGE_SIZE);
    vid_set_draw_page(1);
    gr_get_image(3, 5, 42, 44, image.data());
    vid_set_draw_page(0);
    int mode = static_cast<int>(state.range(0));
    int x = 17;
    for (auto _ : state) {
        gr_put_image(x, 101, image.data(), mode);
        x = x == 17 ? 301 : 17;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PutImage40)->Arg(0)->Arg(1)->Arg(2);

void BM_GetImage40(benchmark::State& state) {
    setup_screen();
    std::vector<uint8_t> image(TILE_IMAGE_SIZE);
    vid_set_draw_page(1);
    for (auto _ : state) {
        gr_get_image(17, 101, 56, 140, image.data());
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GetImage40);

// 80 characters with a font whose glyphs are half set, so that the cost
// does not depend on the font data in the build.
void BM_Text80(benchmark::State& state) {
    setup_screen();
    static uint8_t font[4 + 256 * 14] = {8, 0, 14, 0};
    for (int i = 4; i < static_cast<int>(sizeof font); ++i) font[i] = static_cast<uint8_t>(i & 1 ? 0x3C : 0x66);
    gr_set_font(font);
    char text[81];
    for (int i = 0; i < 80; ++i) text[i] = static_cast<char>('A' + i % 26);
    text[80] = 0;
    for (auto _ : state) {
        gr_text(0, 200, text, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Text80);

void BM_FilledBoxPattern(benchmark::State& state) {
    setup_screen();
    const uint8_t checker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    gr_set_fill_pattern(checker);
    for (auto _ : state) {
        gr_move_to(3, 3);
        gr_box(300, 200, 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FilledBoxPattern);

}  // namespace
