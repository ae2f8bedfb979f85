// The driver file: the shipped one loads, and every kind of damage makes
// initgraph fail with its own code instead of opening a half-set screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "platform/driver_file.h"
#include "platform/graphics.h"
#include "platform/display_memory.h"
#include "program.h"

namespace {

std::string shipped() {
    std::ifstream f(std::string(CLIPDEMO_SOURCE_DIR) + "/platform/vga.drv", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string with(std::string text, const std::string &from, const std::string &to) {
    size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    return text.replace(at, from.size(), to);
}

// Writes text as the driver file of a fresh directory and opens the screen there.
int open_with(const std::string &text, std::string *why = nullptr) {
    std::string dir = temp_dir();
    std::ofstream(dir + "/" + driver_file_name, std::ios::binary) << text;
    Driver d;
    char reason[512] = "";
    int code = load_driver((dir + "/" + driver_file_name).c_str(), &d, reason, sizeof reason);
    if (why) *why = reason;

    platform_use(&memory_display);
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, dir.c_str());
    EXPECT_EQ(code, graphresult()) << "initgraph reports what loading found";
    closegraph();
    return code;
}

TEST(DriverFile, TheShippedFileDescribesTheVgaScreen) {
    Driver d;
    char why[512];
    std::string path = std::string(CLIPDEMO_SOURCE_DIR) + "/platform/vga.drv";
    ASSERT_EQ(GR_OK, load_driver(path.c_str(), &d, why, sizeof why)) << why;
    const unsigned rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rgb[i], unsigned(d.palette[i][0] << 16 | d.palette[i][1] << 8 | d.palette[i][2])) << i;
    for (int c = 33; c <= 126; ++c) {
        int set = 0;
        for (unsigned char row : d.glyphs[c]) set += row != 0;
        EXPECT_GT(set, 0) << "glyph " << c << " is blank";
    }
    EXPECT_NE(0, d.dots);
    EXPECT_NE(0xFFFF, d.dots);
}

TEST(DriverFile, AMissingFileIsItsOwnFailure) {
    platform_use(&memory_display);
    int driver = VGA, mode = VGAHI;
    std::string empty_dir = temp_dir();
    initgraph(&driver, &mode, empty_dir.c_str());
    EXPECT_EQ(GR_DRIVER_MISSING, graphresult());
    closegraph();
}

TEST(DriverFile, ADirectoryInItsPlaceCannotBeRead) {
    std::string dir = temp_dir();
    ASSERT_EQ(0, mkdir((dir + "/" + driver_file_name).c_str(), 0700));
    Driver d;
    char why[512];
    EXPECT_EQ(GR_DRIVER_UNREADABLE, load_driver((dir + "/" + driver_file_name).c_str(), &d, why, sizeof why));
}

TEST(DriverFile, DamagedFilesAreInvalid) {
    const std::string good = shipped();
    ASSERT_EQ(GR_OK, open_with(good));
    struct Case {
        const char *damage;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated in a glyph", good.substr(0, good.rfind("glyph 126") + 20)},
        {"oversized", good + std::string(DRIVER_MAX_BYTES, '#')},
        {"binary", with(good, "size", std::string("si\0e", 4))},
        {"wrong header", with(good, "clipdemo-driver 1", "clipdemo-driver 2")},
        {"other size", with(good, "size 640 480", "size 320 200")},
        {"colour out of range", with(good, "colour 15 FFFFFF", "colour 16 FFFFFF")},
        {"colour not hex", with(good, "colour 15 FFFFFF", "colour 15 FFFFFG")},
        {"colour with extra words", with(good, "colour 15 FFFFFF", "colour 15 FFFFFF 00")},
        {"colour twice, one missing", with(good, "colour 15 FFFFFF", "colour 14 FFFFFF")},
        {"short dot pattern", with(good, "\ndots ", "\ndots X")},
        {"no dot pattern", with(good, "\ndots ", "\n#dots ")},
        {"unknown entry", with(good, "size 640 480", "size 640 480\nblink on")},
        {"glyph code out of range", with(good, "glyph 65\n", "glyph 256\n")},
        {"glyph row too wide", with(good, "glyph 65\n", "glyph 65\nX")},
        {"glyph row with other marks", with(good, "glyph 32\n........", "glyph 32\n....o...")},
        {"glyph missing", with(good, "glyph 65\n", "glyph 200\n")},
    };
    for (const Case &c : cases) {
        std::string why;
        EXPECT_EQ(GR_DRIVER_INVALID, open_with(c.text, &why)) << c.damage;
        EXPECT_EQ(std::string::npos, why.find('\n')) << c.damage << ": one line";
        EXPECT_NE(std::string::npos, why.find(driver_file_name)) << c.damage << ": " << why;
    }
}

TEST(DriverFile, CommentsBlankLinesAndCrLfAreAccepted) {
    std::string text = shipped();
    std::string crlf;
    for (char c : text) c == '\n' ? crlf += "\r\n" : crlf += c;
    EXPECT_EQ(GR_OK, open_with(with(crlf, "size 640 480", "\r\n# a note\r\n\r\nsize 640 480")));
}

}  // namespace
