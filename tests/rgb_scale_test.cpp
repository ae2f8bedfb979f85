// The scaling of the screen in true colour that the window and the web page
// show it with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/pictures/reduce.h"
#include "platform/pictures/rgb_scale.h"
#include "tests/vga_palette.h"

namespace {

uint32_t rgb(int c) { return (uint32_t)vga_palette[c][0] << 16 | vga_palette[c][1] << 8 | vga_palette[c][2]; }

// The palette as the output's pixels, 0x00RRGGBB.
struct Colours {
    uint32_t of[COLOURS];
    Colours() {
        for (int c = 0; c < COLOURS; ++c) of[c] = rgb(c);
    }
} const colours;

std::vector<uint32_t> scale(const std::vector<unsigned char> &screen, int w, int h) {
    std::vector<uint32_t> out((size_t)w * h, 0xDEADBEEF);
    rgb_scale(screen.data(), vga_palette, out.data(), w, w, h);
    return out;
}

std::string size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Each output pixel, worked out from its definition: the mean of the screen
// over the rectangle it covers.
uint32_t covered_mean(const std::vector<unsigned char> &screen, int w, int h, int ox, int oy) {
    const double sw = SCREEN_W, sh = SCREEN_H;
    double left = ox * sw / w, right = (ox + 1) * sw / w, top = oy * sh / h, bottom = (oy + 1) * sh / h;
    double sum[3] = {}, area = (right - left) * (bottom - top);
    for (int y = (int)top; y < bottom; ++y)
        for (int x = (int)left; x < right; ++x) {
            double part = (std::min<double>(x + 1, right) - std::max<double>(x, left)) *
                          (std::min<double>(y + 1, bottom) - std::max<double>(y, top));
            for (int k = 0; k < 3; ++k) sum[k] += part * vga_palette[screen[y * SCREEN_W + x]][k];
        }
    uint32_t mean = 0;
    for (int k = 0; k < 3; ++k) mean = mean << 8 | (uint32_t)std::lround(sum[k] / area);
    return mean;
}

int channel_error(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs((int)(a >> shift & 255) - (int)(b >> shift & 255)));
    return worst;
}

// Random pixels put an edge between every two: the hardest picture to mix.
// Between whole scales the mix is in 256ths, rounded across and then down.
TEST(RgbScale, EnlargedEachPixelShowsWhatItCoversExactlyAtWholeScales) {
    std::vector<unsigned char> screen(SCREEN_W * SCREEN_H);
    std::mt19937 random(7);
    for (unsigned char &p : screen) p = random() % COLOURS;
    struct Case {
        int w, h, tolerance;
    };
    const Case cases[] = {
        {640, 480, 0}, {1280, 960, 0}, {1920, 1440, 0}, {960, 720, 2},   {1440, 1080, 2},
        {641, 481, 2}, {933, 700, 2},  {1279, 959, 2},  {1406, 1055, 2}, {2000, 1000, 2},
    };
    for (const Case &c : cases) {
        std::vector<uint32_t> out = scale(screen, c.w, c.h);
        int worst = 0, wx = 0, wy = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                int e = channel_error(out[(size_t)y * c.w + x], covered_mean(screen, c.w, c.h, x, y));
                if (e > worst) worst = e, wx = x, wy = y;
            }
        EXPECT_LE(worst, c.tolerance) << "at " << size(c.w, c.h) << ", worst at " << wx << "," << wy;
    }
}

// Smaller than the screen the window shows the reduction shared with the
// terminal display, in the palette's colours.
TEST(RgbScale, ReducedTheWindowShowsTheReducedScreen) {
    std::vector<unsigned char> screen(SCREEN_W * SCREEN_H);
    std::mt19937 random(3);
    for (unsigned char &p : screen) p = random() % 8 ? 15 : random() % COLOURS;
    for (auto [w, h] : {std::pair{639, 479}, {400, 300}, {64, 48}}) {
        std::vector<unsigned char> reduced((size_t)w * h);
        reduce_screen(screen.data(), w, h, reduced.data(), w);
        std::vector<uint32_t> out = scale(screen, w, h);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(rgb(reduced[i]), out[i]) << size(w, h) << " at " << i % w << "," << i / w;
    }
}

// A picture changed in a part, scaled again over only that part of the
// output of the picture before, shows just what scaling it whole shows,
// and writes only within the box it returns: a part at a corner, one in the
// middle, one a single pixel, the whole screen; at whole, mixed and reduced
// sizes. Large plain areas and random pixels, so that runs of equal
// neighbours and mixing edges both meet the part's edges.
TEST(RgbScale, APartScaledAgainShowsWhatTheWholeShows) {
    std::vector<unsigned char> before(SCREEN_W * SCREEN_H), after;
    std::mt19937 random(11);
    for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) before[i] = i % SCREEN_W < 320 ? 1 : random() % COLOURS;
    const ScaleRect parts[] = {{0, 0, 40, 30}, {300, 200, 351, 263}, {639, 479, 640, 480}, {0, 0, SCREEN_W, SCREEN_H}};
    for (auto [w, h] : {std::pair{640, 480}, {1280, 960}, {933, 700}, {2560, 1999}, {400, 300}})
        for (const ScaleRect &part : parts) {
            after = before;
            for (int y = part.y0; y < part.y1; ++y)
                for (int x = part.x0; x < part.x1; ++x) after[y * SCREEN_W + x] = (x + y) % 3 ? 14 : random() % COLOURS;
            std::vector<uint32_t> out = scale(before, w, h), was = out;
            ScaleRect box = rgb_scale_part(after.data(), colours.of, out.data(), w, w, h, part);
            std::vector<uint32_t> whole = scale(after, w, h);
            std::string where = size(w, h) + " part " + std::to_string(part.x0) + "," + std::to_string(part.y0);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    size_t i = (size_t)y * w + x;
                    ASSERT_EQ(whole[i], out[i]) << where << " at " << x << "," << y;
                    bool inside = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                    if (!inside) {
                        ASSERT_EQ(was[i], out[i]) << where << ": written outside the box at " << x << "," << y;
                    }
                }
        }
    std::vector<uint32_t> out(640 * 480);
    ScaleRect none = rgb_scale_part(before.data(), colours.of, out.data(), 640, 640, 480, ScaleRect{5, 5, 5, 9});
    EXPECT_TRUE(none.x0 >= none.x1 && none.y0 >= none.y1) << "an empty part writes nothing";
}

// A large output written a box at a time into room for the box alone, as
// the web page scales its canvas in strips: strips of the rows, boxes at
// the corners and across the middle and single pixels together make up
// what scaling it whole shows, each written only within its room; at
// whole, mixed and reduced sizes. And the boxes a changed part needs are
// those that rgb_scale_part writes.
TEST(RgbScale, BoxesInRoomsOfTheirOwnMakeUpTheWhole) {
    std::vector<unsigned char> screen(SCREEN_W * SCREEN_H);
    std::mt19937 random(17);
    for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) screen[i] = i % SCREEN_W < 200 ? 4 : random() % COLOURS;
    for (auto [w, h] : {std::pair{640, 480}, {1720, 1290}, {933, 700}, {400, 300}}) {
        std::vector<uint32_t> whole = scale(screen, w, h);
        auto scaled_box = [&](ScaleRect box) {
            int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
            std::vector<uint32_t> room((size_t)bw * bh + 1, 0xDEADBEEF);
            rgb_scale_box(screen.data(), colours.of, room.data(), bw, w, h, box);
            EXPECT_EQ(room.back(), 0xDEADBEEF) << size(w, h) << ": written past the box's room";
            for (int y = box.y0; y < box.y1; ++y)
                for (int x = box.x0; x < box.x1; ++x)
                    ASSERT_EQ(whole[(size_t)y * w + x], room[(size_t)(y - box.y0) * bw + x - box.x0])
                        << size(w, h) << " box " << box.x0 << "," << box.y0 << " at " << x << "," << y;
        };
        for (int y = 0; y < h; y += 97) scaled_box(ScaleRect{0, y, w, std::min(y + 97, h)});
        for (ScaleRect box : {ScaleRect{0, 0, 7, 5}, ScaleRect{w - 9, h - 4, w, h}, ScaleRect{w / 3, h / 2 - 3, w / 2 + 1, h / 2 + 40},
                              ScaleRect{w / 2, h / 2, w / 2 + 1, h / 2 + 1}})
            scaled_box(box);
        for (ScaleRect part : {ScaleRect{0, 0, 40, 30}, ScaleRect{300, 200, 351, 263}, ScaleRect{639, 479, 640, 480}}) {
            std::vector<uint32_t> out(whole.size(), 0xDEADBEEF);
            ScaleRect wrote = rgb_scale_part(screen.data(), colours.of, out.data(), w, w, h, part), box = rgb_scale_outputs(w, h, part);
            EXPECT_TRUE(wrote.x0 == box.x0 && wrote.y0 == box.y0 && wrote.x1 == box.x1 && wrote.y1 == box.y1)
                << size(w, h) << " part " << part.x0 << "," << part.y0;
        }
    }
}

// The colours in another order of their bytes, with an opaque alpha on top
// (as a web page's canvas takes them): every output pixel is the same
// pixel in that order, mixed ones too, with its alpha kept.
TEST(RgbScale, AnyByteOrderMixesTheSame) {
    std::vector<unsigned char> screen(SCREEN_W * SCREEN_H);
    std::mt19937 random(5);
    for (unsigned char &p : screen) p = random() % COLOURS;
    auto canvas = [](uint32_t c) { return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); };
    uint32_t rgba[COLOURS];
    for (int c = 0; c < COLOURS; ++c) rgba[c] = canvas(rgb(c));
    for (auto [w, h] : {std::pair{640, 480}, {933, 700}, {400, 300}}) {
        std::vector<uint32_t> plain = scale(screen, w, h), out((size_t)w * h);
        rgb_scale_part(screen.data(), rgba, out.data(), w, w, h, ScaleRect{0, 0, SCREEN_W, SCREEN_H});
        for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(canvas(plain[i]), out[i]) << size(w, h) << " at " << i;
    }
}

}  // namespace
