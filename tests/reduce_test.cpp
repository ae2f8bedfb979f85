// The screen reduced for displays smaller than it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/reduce.h"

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

}  // namespace
