// The terminal display's pictures without a terminal: the sixel and PNG
// forms read back by other decoders, and the quadrant cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/screen/driver_file.h"
#include "platform/screen/graphics.h"
#include "platform/terminal/terminal_picture.h"
#include "program.h"

namespace {

// The palette of the driver file.
const unsigned char (*const palette)[3] = [] {
    static Driver d;
    char why[256];
    if (load_driver(CLIPDEMO_BUILD_DIR "/vga.drv", &d, why, sizeof why) != GR_OK) abort();
    return d.palette;
}();

unsigned rgb(int c) { return palette[c][0] << 16 | palette[c][1] << 8 | palette[c][2]; }

// A picture of all 16 colours in stripes and specks, of a size that is no
// multiple of the six rows of a sixel band, with a stride wider than it.
struct Sample {
    int w = 37, h = 23, stride = 41;
    std::vector<unsigned char> pixels;
    Sample() : pixels((size_t)stride * h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < stride; ++x) pixels[(size_t)y * stride + x] = (x / 3 + y * 7 + (x * y) % 5) % COLOURS;
    }
    int at(int x, int y) const { return pixels[(size_t)y * stride + x]; }
};

// Counts the pixels of a decoded picture that differ from the sample by
// more than tolerance in a channel.
int differing(const Picture &p, const Sample &s, int tolerance) {
    int n = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            unsigned a = p.at(x, y), b = rgb(s.at(x, y));
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs((int)(a >> shift & 255) - (int)(b >> shift & 255)) > tolerance) {
                    ++n;
                    break;
                }
        }
    return n;
}

// Sixel gives each colour in whole percent: 0xAA comes back as 171 at best.
TEST(TerminalPicture, SixelHasTheSixteenColours) {
    if (system("convert -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no ImageMagick to read sixel";
    Sample s;
    std::string six;
    append_sixel(six, s.pixels.data(), s.stride, s.w, s.h, palette);
    std::string dir = temp_dir();
    std::ofstream(dir + "/in.six", std::ios::binary) << six;
    std::string cmd = "convert 'sixel:" + dir + "/in.six' 'png:" + dir + "/out.png'";
    ASSERT_EQ(0, system(cmd.c_str()));
    Picture p = read_png(dir + "/out.png");
    ASSERT_EQ(s.w, p.width);
    ASSERT_EQ(s.h, p.height);
    EXPECT_EQ(0, differing(p, s, 1));
    // One register for each colour, no more.
    int registers = 0;
    for (size_t at = six.find('#'); at != std::string::npos; at = six.find('#', at + 1))
        registers += six.compare(at + 1 + (six[at + 2] == ';' ? 1 : 2), 3, ";2;") == 0;
    EXPECT_EQ(COLOURS, registers);
}

TEST(TerminalPicture, PngHasTheSixteenColours) {
    Sample s;
    std::string png;
    append_png(png, s.pixels.data(), s.stride, s.w, s.h, palette);
    Picture p = read_png_data(png);
    ASSERT_EQ(s.w, p.width);
    ASSERT_EQ(s.h, p.height);
    EXPECT_EQ(0, differing(p, s, 0));
}

TEST(TerminalPicture, Base64) {
    struct {
        const char *data, *text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe\xfd", "//79"}};
    for (const auto &c : cases) {
        std::string out;
        append_base64(out, (const unsigned char *)c.data, strlen(c.data));
        EXPECT_EQ(c.text, out) << c.data;
    }
}

TEST(TerminalPicture, QuadrantCells) {
    struct {
        const char *what;
        unsigned char blocks[4];  // top left, top right, bottom left, bottom right
        SymbolCell cell;
    } cases[] = {
        {"all background", {15, 15, 15, 15}, {0, 15, 15}},
        {"all one colour", {2, 2, 2, 2}, {0, 2, 2}},
        {"a line across the top", {1, 1, 15, 15}, {3, 1, 15}},
        {"a dot bottom right", {15, 15, 15, 0}, {8, 0, 15}},
        {"a diagonal", {4, 15, 15, 4}, {9, 4, 15}},
        {"two colours, no background: the commoner behind", {2, 1, 2, 2}, {2, 1, 2}},
        {"three colours with the background: the commoner ink takes the third", {1, 1, 2, 15}, {7, 1, 15}},
        {"three colours without the background", {1, 1, 2, 4}, {12, 2, 1}},
    };
    for (const auto &c : cases) {
        SymbolCell cell;
        const unsigned char blocks[4] = {c.blocks[0], c.blocks[1], c.blocks[2], c.blocks[3]};
        symbol_cells(blocks, 1, 1, 15, &cell);
        EXPECT_EQ(c.cell.mask, cell.mask) << c.what;
        EXPECT_EQ(c.cell.fg, cell.fg) << c.what;
        EXPECT_EQ(c.cell.bg, cell.bg) << c.what;
    }
}

}  // namespace
