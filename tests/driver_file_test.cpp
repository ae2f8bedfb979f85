// The driver file: the shipped one loads, and every kind of damage makes
// initgraph fail with its own code and reason instead of opening a half-set
// screen.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "memory_display.h"
#include "platform/screen/driver_file.h"
#include "platform/screen/graphics.h"
#include "program.h"

namespace {

// Read in binary so that the text holds the file's exact bytes, which the damage cases then edit.
std::string shipped() {
    std::ifstream f(std::string(CLIPDEMO_SOURCE_DIR) + "/data/vga.drv", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces the first occurrence in a copy, so the caller's text stays good for the next case. The
// expectation reports a pattern that is no longer in the shipped file; the replace then throws, so
// a case cannot pass with its damage left out.
std::string with(std::string text, const std::string &from, const std::string &to) {
    size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    return text.replace(at, from.size(), to);
}

// Checks the loaded values and not just the return code: the sixteen colours, a visible shape for
// each printable character, and a dot pattern that is neither empty nor solid.
TEST(DriverFile, TheShippedFileDescribesTheVgaScreen) {
    Driver d;
    char why[512];
    std::string path = std::string(CLIPDEMO_SOURCE_DIR) + "/data/vga.drv";
    ASSERT_EQ(GR_OK, load_driver(path.c_str(), &d, why, sizeof why)) << why;
    const unsigned rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                              0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    // The three palette bytes are packed as red, green, blue, so 0xAA, 0x55, 0x00 compares as
    // 0xAA5500.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rgb[i], unsigned(d.palette[i][0] << 16 | d.palette[i][1] << 8 | d.palette[i][2])) << i;
    // Starts at 33 because character 32, the space, is rightly blank.
    for (int c = 33; c <= 126; ++c) {
        int set = 0;
        for (unsigned char row : d.glyphs[c]) set += row != 0;
        EXPECT_GT(set, 0) << "glyph " << c << " is blank";
    }
    // With all 16 bits clear or all set, the pattern would not give dots.
    EXPECT_NE(0, d.dots);
    EXPECT_NE(0xFFFF, d.dots);
}

// What lies in the driver file's place: no file, a directory, or this text.
enum Place { Nothing, Directory, Text };

// Each case puts something at the path and names the code and the reason expected for it. The last
// one shows that links are followed: a link to a regular file loads like the file itself.
TEST(DriverFile, OnlyARegularFileIsReadAndRefusalsNameWhy) {
    const std::string source = std::string(CLIPDEMO_SOURCE_DIR) + "/data/vga.drv";
    struct Case {
        const char *what;
        std::function<void(const std::string &path)> make;
        int code;
        std::string why;
    } cases[] = {
        {"a directory", [](const std::string &p) { mkdir(p.c_str(), 0700); }, GR_DRIVER_UNREADABLE,
         "is a directory, not a file"},
        {"a FIFO", [](const std::string &p) { mkfifo(p.c_str(), 0600); }, GR_DRIVER_UNREADABLE,
         "is a FIFO, not a file"},
        {"a link to a device", [](const std::string &p) { std::filesystem::create_symlink("/dev/null", p); }, GR_DRIVER_UNREADABLE,
         "is a character device, not a file"},
        {"a link to itself", [](const std::string &p) { std::filesystem::create_symlink(p, p); }, GR_DRIVER_UNREADABLE,
         std::string(": ") + strerror(ELOOP)},
        {"a link to nothing", [](const std::string &p) { std::filesystem::create_symlink("nowhere", p); }, GR_DRIVER_UNREADABLE,
         "is a symbolic link to nothing"},
        {"nothing", [](const std::string &) {}, GR_DRIVER_MISSING, "is missing"},
        {"a link to the shipped file", [&](const std::string &p) { std::filesystem::create_symlink(source, p); }, GR_OK, ""},
    };
    for (const Case &c : cases) {
        // mkdir, mkfifo and create_symlink all refuse a path that is taken, so each case asks for
        // a directory of its own.
        std::string path = temp_dir() + "/" + driver_file_name;
        c.make(path);
        Driver d;
        char why[512] = "";
        // Opening a FIFO for reading would wait for a writer: the alarm ends
        // the test program instead of leaving it hanging.
        alarm(10);
        int code = load_driver(path.c_str(), &d, why, sizeof why);
        // Cancels the alarm once the call is back; left running, it would end the test program
        // during some later test.
        alarm(0);
        EXPECT_EQ(c.code, code) << c.what << ": " << why;
        if (code != GR_OK) {
            // The reason must follow the full path directly. A text that starts with a colon is
            // the system's own error and joins without a space, as in the path, then ": " and the
            // text for ELOOP; the others are joined by one space.
            EXPECT_NE(std::string::npos, std::string(why).find(path + (c.why[0] == ':' ? "" : " ") + c.why))
                << c.what << ": " << why;
        }
    }
}

// Every case is tried twice, first through load_driver and then through initgraph, and both must
// report the same code.
TEST(DriverFile, EachKindOfDamageHasItsOwnCode) {
    const std::string good = shipped();
    std::string crlf;
    // Turns each line end into CR LF; the case built from it must still load.
    for (char c : good) c == '\n' ? crlf += "\r\n" : crlf += c;
    // Each damaged text differs from the shipped file in one place, so the code can be traced to
    // that change. Renaming colour 15 to 14 both repeats 14 and leaves 15 unset. The oversized
    // text is padded with comment marks by the full limit, so it is too long whatever the shipped
    // file's size. The binary case passes its length of 4, or the string would end at the zero
    // byte.
    struct Case {
        const char *damage;
        Place place;
        std::string text;
        int code;
    } cases[] = {
        {"none: the shipped file", Text, good, GR_OK},
        {"none: comments, blank lines and CR LF", Text, with(crlf, "size 640 480", "\r\n# a note\r\n\r\nsize 640 480"),
         GR_OK},
        {"missing", Nothing, "", GR_DRIVER_MISSING},
        {"a directory in its place", Directory, "", GR_DRIVER_UNREADABLE},
        {"empty", Text, "", GR_DRIVER_INVALID},
        {"truncated in a glyph", Text, good.substr(0, good.rfind("glyph 126") + 20), GR_DRIVER_INVALID},
        {"oversized", Text, good + std::string(DRIVER_MAX_BYTES, '#'), GR_DRIVER_INVALID},
        {"binary", Text, with(good, "size", std::string("si\0e", 4)), GR_DRIVER_INVALID},
        {"wrong header", Text, with(good, "clipdemo-driver 1", "clipdemo-driver 2"), GR_DRIVER_INVALID},
        {"other size", Text, with(good, "size 640 480", "size 320 200"), GR_DRIVER_INVALID},
        {"colour out of range", Text, with(good, "colour 15 FFFFFF", "colour 16 FFFFFF"), GR_DRIVER_INVALID},
        {"colour not hex", Text, with(good, "colour 15 FFFFFF", "colour 15 FFFFFG"), GR_DRIVER_INVALID},
        {"colour with extra words", Text, with(good, "colour 15 FFFFFF", "colour 15 FFFFFF 00"), GR_DRIVER_INVALID},
        {"colour twice, one missing", Text, with(good, "colour 15 FFFFFF", "colour 14 FFFFFF"), GR_DRIVER_INVALID},
        {"short dot pattern", Text, with(good, "\ndots ", "\ndots X"), GR_DRIVER_INVALID},
        {"no dot pattern", Text, with(good, "\ndots ", "\n#dots "), GR_DRIVER_INVALID},
        {"unknown entry", Text, with(good, "size 640 480", "size 640 480\nblink on"), GR_DRIVER_INVALID},
        {"glyph code out of range", Text, with(good, "glyph 65\n", "glyph 256\n"), GR_DRIVER_INVALID},
        {"glyph row too wide", Text, with(good, "glyph 65\n", "glyph 65\nX"), GR_DRIVER_INVALID},
        {"glyph row with other marks", Text, with(good, "glyph 32\n........", "glyph 32\n....o..."),
         GR_DRIVER_INVALID},
        {"glyph missing", Text, with(good, "glyph 65\n", "glyph 200\n"), GR_DRIVER_INVALID},
    };
    for (const Case &c : cases) {
        std::string dir = temp_dir(), file = dir + "/" + driver_file_name;
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // in the file before load_driver opens it. For Nothing, neither this line nor the next
        // applies and the path stays empty.
        if (c.place == Text) std::ofstream(file, std::ios::binary) << c.text;
        if (c.place == Directory) {
            ASSERT_EQ(0, mkdir(file.c_str(), 0700));
        }
        Driver d;
        char why[512] = "";
        EXPECT_EQ(c.code, load_driver(file.c_str(), &d, why, sizeof why)) << c.damage;
        if (c.code != GR_OK) {
            // The reason must fit on one line and name the file, whatever the damage.
            EXPECT_EQ(nullptr, strchr(why, '\n')) << c.damage << ": one line";
            EXPECT_NE(nullptr, strstr(why, driver_file_name)) << c.damage << ": " << why;
        }

        // The screen opens only on a good file and reports the same code.
        platform_use(&memory_display);
        int driver = VGA, mode = VGAHI;
        testing::internal::CaptureStderr();
        // initgraph is given the directory and finds the driver file in it by name, where
        // load_driver above took the full path.
        initgraph(&driver, &mode, dir.c_str());
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.code, graphresult()) << c.damage;
        EXPECT_EQ("", said) << c.damage << ": a reason waits for the end of the program";
        // Called after a failed initgraph as well, so each case starts with the screen closed.
        closegraph();
    }
}

}  // namespace
