// The screen reduced for displays smaller than it, and for the terminal
// display to any size with its dotted lines kept apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/screen/screen.h"
#include "platform/screen/driver_file.h"
#include "platform/screen/graphics.h"
#include "platform/pictures/reduce.h"

namespace {

std::vector<unsigned char> reduce(const std::vector<unsigned char> &screen, int w, int h) {
    std::vector<unsigned char> out((size_t)w * h, 99);
    reduce_screen(screen.data(), w, h, out.data(), w);
    return out;
}

// A dot of one pixel in every 4 x 4 block, at each place in the block in
// turn, on a background of white or black: reduced to at least half the
// size, the dots keep apart, so each shows as one output pixel of its
// colour and the rest is background.
TEST(ReduceScreen, EveryPixelOffTheBackgroundShows) {
    const int sizes[][2] = {{639, 479}, {500, 375}, {400, 300}, {320, 240}};
    for (int background : {15, 0})
        for (auto [w, h] : sizes)
            for (int phase = 0; phase < 16; ++phase) {
                std::string where = std::to_string(w) + "x" + std::to_string(h) + " phase " + std::to_string(phase) +
                                    " background " + std::to_string(background);
                std::vector<unsigned char> screen(SCREEN_W * SCREEN_H, background);
                int dots[COLOURS] = {};
                for (int y = phase / 4; y < SCREEN_H; y += 4)
                    for (int x = phase % 4; x < SCREEN_W; x += 4) {
                        int c = (background + 1 + (x / 4 + y / 4) % 15) % COLOURS;
                        screen[y * SCREEN_W + x] = c;
                        ++dots[c];
                    }
                int shown[COLOURS] = {};
                for (unsigned char c : reduce(screen, w, h)) {
                    ASSERT_LT(c, COLOURS) << where;
                    ++shown[c];
                }
                int all_dots = 0;
                for (int c = 0; c < COLOURS; ++c) {
                    if (c == background) continue;
                    EXPECT_EQ(dots[c], shown[c]) << where << " colour " << c;
                    all_dots += dots[c];
                }
                EXPECT_EQ(w * h - all_dots, shown[background]) << where;
            }
}

// Lines that cross: where two colours share an output pixel the one with
// more pixels there wins, and a screen of one colour stays that colour.
TEST(ReduceScreen, TheCommonestColourOffTheBackgroundWins) {
    std::vector<unsigned char> screen(SCREEN_W * SCREEN_H, 15);
    for (int x = 0; x < SCREEN_W; ++x) screen[100 * SCREEN_W + x] = 4;  // a red row
    for (int y = 0; y < SCREEN_H; ++y) screen[y * SCREEN_W + 200] = 1;  // a blue column
    screen[101 * SCREEN_W + 200] = 4;  // where they cross, in the 2 x 2 block, three red and one blue
    std::vector<unsigned char> out = reduce(screen, 320, 240);
    EXPECT_EQ(4, out[50 * 320 + 100]);
    EXPECT_EQ(4, out[50 * 320 + 99]);
    EXPECT_EQ(1, out[49 * 320 + 100]);
    EXPECT_EQ(15, out[49 * 320 + 99]);
    for (int c : {0, 4, 15}) {
        std::vector<unsigned char> plain(SCREEN_W * SCREEN_H, c);
        for (unsigned char p : reduce(plain, 213, 160)) ASSERT_EQ(c, p) << "colour " << c;
    }
}

// A white screen with black dotted lines and blue solid ones, as the layer
// draws them (dots: two on, two off), one of each across and down, and a
// dotted one down across the solid one across.
struct Lines {
    unsigned char pixels[SCREEN_W * SCREEN_H];
    ScreenLook look;
    Lines() {
        memset(pixels, 15, sizeof pixels);
        for (int y = 200; y < 400; ++y)  // first: the solid lines are drawn over the dotted ones
            if (y % 4 < 2) pixels[y * SCREEN_W + 250] = 0;
        for (int x = 80; x < 440; ++x) {
            if (x % 4 < 2) pixels[100 * SCREEN_W + x] = 0;
            pixels[300 * SCREEN_W + x] = 1;
        }
        for (int y = 20; y < 460; ++y) {
            if (y % 4 < 2) pixels[y * SCREEN_W + 50] = 0;
            pixels[y * SCREEN_W + 500] = 1;
        }
        static Driver d;
        char why[256];
        if (load_driver(CLIPDEMO_BUILD_DIR "/vga.drv", &d, why, sizeof why) != GR_OK) abort();
        look_at(look, pixels, d.palette);
    }
};

TEST(ReduceScreen, DottedLinesStayLighterOrBroken) {
    static Lines lines;
    EXPECT_EQ(15, lines.look.background);
    EXPECT_EQ(8, lines.look.lighter[0]) << "black halfway to white is dark grey";
    // At the blocks of 80 x 24 in quadrants, every block a line crosses shows
    // it: the solid ones in their colour, the dotted ones lighter. In a small
    // sixel picture, where a block is one or two pixels, the dotted ones are
    // black, lighter or broken, and mostly not black.
    for (auto [w, h] : {std::pair{118, 44}, std::pair{366, 273}}) {
        std::vector<unsigned char> out((size_t)w * h);
        scale_screen_look(lines.look, w, h, out.data(), w);
        // The output pixel whose block holds screen pixel (x, y).
        auto block = [](int v, int n, int size) {
            int o = v * n / size;
            while (o > 0 && o * size / n > v) --o;
            while (std::max(o * size / n + 1, (o + 1) * size / n) <= v) ++o;
            return o;
        };
        auto at = [&](int x, int y) { return out[(size_t)block(y, h, SCREEN_H) * w + block(x, w, SCREEN_W)]; };
        int black = 0;
        for (int x = 84; x < 436; ++x) {
            EXPECT_EQ(1, at(x, 300)) << w << "x" << h << " solid across at " << x;
            int dotted = at(x, 100);
            EXPECT_TRUE(dotted == 8 || (w > 200 && (dotted == 0 || dotted == 15))) << w << "x" << h << " dotted across at " << x;
            black += dotted == 0;
        }
        EXPECT_LT(black, 400) << w << "x" << h << ": the dotted line looks solid";
        for (int y = 24; y < 456; ++y) {
            EXPECT_EQ(1, at(500, y)) << w << "x" << h << " solid down at " << y;
            int dotted = at(50, y);
            EXPECT_TRUE(dotted == 8 || (w > 200 && (dotted == 0 || dotted == 15))) << w << "x" << h << " dotted down at " << y;
        }
    }
}

TEST(ReduceScreen, MadeLargerEachPixelIsTheScreens) {
    static Lines lines;
    int w = 1000, h = 777;
    std::vector<unsigned char> out((size_t)w * h);
    scale_screen_look(lines.look, w, h, out.data(), w);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) wrong += out[(size_t)y * w + x] != lines.pixels[y * SCREEN_H / h * SCREEN_W + x * SCREEN_W / w];
    EXPECT_EQ(0, wrong);
}

}  // namespace
