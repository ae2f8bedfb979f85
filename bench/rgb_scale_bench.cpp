// The scaling of the screen in true colour, which the window display and the
// web page show it with, on its own.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/pictures/rgb_scale.h"
#include "tests/vga_palette.h"

namespace {

// A screen of random pixels, which mix at every edge: the most work the
// enlargement can have.
std::vector<unsigned char> random_screen(void) {
    std::vector<unsigned char> screen(SCREEN_W * SCREEN_H);
    std::mt19937 random(1);
    for (unsigned char &p : screen) p = random() % COLOURS;
    return screen;
}

// One picture of the screen at a size.
void RgbScale(benchmark::State &state) {
    int w = state.range(0), h = state.range(1);
    std::vector<unsigned char> screen = random_screen();
    std::vector<uint32_t> out((size_t)w * h);
    for (auto _ : state) {
        rgb_scale(screen.data(), vga_palette, out.data(), w, w, h);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(RgbScale)
    ->Args({640, 480})
    ->Args({1280, 960})
    ->Args({1440, 1080})
    ->Args({960, 720})
    ->Args({1406, 1054})
    ->Args({2880, 2160})
    ->Args({400, 300})
    ->Unit(benchmark::kMillisecond);

// A picture changed in a 100 x 60 part, as a step of the demonstration
// changes one, scaled again over the picture before.
void RgbScalePart(benchmark::State &state) {
    int w = state.range(0), h = state.range(1);
    std::vector<unsigned char> screen = random_screen();
    std::vector<uint32_t> out((size_t)w * h);
    rgb_scale(screen.data(), vga_palette, out.data(), w, w, h);
    uint32_t colours[COLOURS];
    for (int c = 0; c < COLOURS; ++c)
        colours[c] = (uint32_t)vga_palette[c][0] << 16 | vga_palette[c][1] << 8 | vga_palette[c][2];
    for (auto _ : state) {
        rgb_scale_part(screen.data(), colours, out.data(), w, w, h, ScaleRect{200, 150, 300, 210});
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(RgbScalePart)->Args({1280, 960})->Args({2560, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
