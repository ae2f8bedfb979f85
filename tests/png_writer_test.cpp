// The PNG writer: its pictures read back by libpng, 4 bits a pixel, and a
// write that fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/png_writer.h"
#include "program.h"
#include "vga_palette.h"

namespace {

bool append(void *to, const unsigned char *data, size_t n) {
    static_cast<std::string *>(to)->append((const char *)data, n);
    return true;
}

bool refuse(void *, const unsigned char *, size_t) { return false; }

unsigned colour(int c) { return vga_palette[c][0] << 16 | vga_palette[c][1] << 8 | vga_palette[c][2]; }

TEST(PngWriter, PicturesReadBackExactly) {
    struct Case {
        const char *what;
        int w, h, stride;
    } cases[] = {
        {"the screen", SCREEN_W, SCREEN_H, SCREEN_W},
        {"an odd width: the last byte's low half is padding", 33, 7, 33},
        {"rows apart in a wider picture", 20, 10, 64},
        {"one pixel", 1, 1, 1},
    };
    for (const Case &c : cases)
        for (PngEffort effort : {PngEffort::QUICK, PngEffort::SMALLEST}) {
            std::vector<unsigned char> pixels((size_t)c.stride * c.h, 99);  // beyond the colours between the rows
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) pixels[(size_t)y * c.stride + x] = (x * 7 + y * 3 + x * y) % COLOURS;
            std::string png;
            char why[200] = "";
            ASSERT_TRUE(write_png(pixels.data(), c.stride, c.w, c.h, vga_palette, effort, append, &png, why, sizeof why))
                << c.what << ": " << why;
            ASSERT_GT(png.size(), 26u);
            EXPECT_EQ(4, png[24]) << c.what << ": bits a pixel";
            EXPECT_EQ(3, png[25]) << c.what << ": palette indices";
            Picture p = read_png_data(png);
            ASSERT_EQ(c.w, p.width) << c.what;
            ASSERT_EQ(c.h, p.height) << c.what;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x)
                    ASSERT_EQ(colour(pixels[(size_t)y * c.stride + x]), p.at(x, y)) << c.what << " at " << x << "," << y;
        }
}

TEST(PngWriter, AWriteThatFailsSaysSo) {
    unsigned char pixels[4] = {1, 2, 3, 4};
    char why[200] = "";
    EXPECT_FALSE(write_png(pixels, 2, 2, 2, vga_palette, PngEffort::SMALLEST, refuse, nullptr, why, sizeof why));
    EXPECT_STREQ("write failed", why);
}

}  // namespace
