// The graphics mode, the message line and the key wait.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "memory_display.h"
#include "memory_screen.h"
#include "platform/screen/graphics.h"
#include "program.h"
#include "src/clipdemo.h"

namespace {

using namespace clipdemo;

// Reads the screen back through getpixel, so the tests judge the pixels drawn and not the calls
// made.
class ScreenModule : public MemoryScreen {
  protected:
    // Pixels of colour c in the message line's band, rows 469 to 477.
    static int on_message_line(int c) {
        // Columns 10 to 629 over nine rows make 620 * 9 = 5580 pixels, the total the tests below
        // count against.
        int n = 0;
        for (int y = 469; y <= 477; ++y)
            for (int x = 10; x <= 629; ++x) n += getpixel(x, y) == c;
        return n;
    }
};

TEST(InitVga, FailsWithoutAUsableDriverFile) {
    // An empty driver file in the current directory is the one taken.
    std::string dir = temp_dir();
    // The process stays in this directory after the test, so a later test that needs another one
    // must change to it itself.
    ASSERT_EQ(0, chdir(dir.c_str()));
    std::ofstream("vga.drv").close();
    platform_use(&memory_display);
    EXPECT_EQ(0, InitVga());
    EXPECT_EQ(GR_DRIVER_INVALID, graphresult());
}

// SIGTERM while a display opens (a window system that does not answer, say)
// ends the program as the signal asks, not with the open's failure.
TEST(InitVga, AQuitSignalDuringAFailedOpenOutranksTheFailure) {
    // The open returns 0, a failure, only after raise() has come back, so InitVga has both a
    // signal and a failed open to choose between.
    static const Display interrupted = {"interrupted",
                                        [](char *why, size_t why_size) {
                                            raise(SIGTERM);
                                            snprintf(why, why_size, "interrupted");
                                            return 0;
                                        },
                                        nullptr, nullptr, nullptr, nullptr, nullptr};
    ASSERT_EQ(0, chdir(CLIPDEMO_BUILD_DIR));  // where the driver file lies
    // Run in a child process, since the program is to end. The exit() is reached only if InitVga
    // returns, and its 0 or 1 cannot be mistaken for the expected 128 + 15 = 143.
    EXPECT_EXIT(
        {
            platform_use(&interrupted);
            InitVga();
            exit(graphresult() == GR_NO_DISPLAY ? 1 : 0);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
}

TEST_F(ScreenModule, MessageBlanksTheWholeLineAndLeavesTheColourBlack) {
    // A ground in colour 1, neither the text's 0 nor the band's 15, shows up any pixel that
    // Message leaves alone.
    setfillstyle(SOLID_FILL, 1);
    bar(0, 0, 639, 479);
    Message("Window coordinates: from (  219,  164) to (  419,  314)");
    int long_text = on_message_line(0);
    EXPECT_GT(long_text, 0);
    EXPECT_EQ(620 * 9 - long_text, on_message_line(15)) << "the band is white around the text";
    EXPECT_EQ(1, getpixel(10, 468)) << "the frame's row is not touched";
    EXPECT_EQ(1, getpixel(10, 478)) << "nor the screen's last rows";

    Message("Cut");
    int short_text = on_message_line(0);
    EXPECT_GT(short_text, 0);
    EXPECT_LT(short_text, long_text) << "nothing of the longer text is left";
    // Three characters of 8 pixels from column 10 end at column 33, so everything from 34 on must
    // be white again.
    for (int y = 469; y <= 477; ++y)
        for (int x = 10 + 3 * 8; x <= 629; ++x) ASSERT_EQ(15, getpixel(x, y)) << x << "," << y;

    Message("");
    EXPECT_EQ(620 * 9, on_message_line(15));

    // No colour is set before this line, so it is drawn in the one Message left behind.
    line(0, 0, 5, 0);
    EXPECT_EQ(0, getpixel(3, 0)) << "a line after Message comes out black";
}

// Each code is queued before both an Enter and an Esc. Were it to end a wait, or swallow the key
// after it, one of the two answers would be wrong.
TEST_F(ScreenModule, EnterEndsOnlyOnEnterOrEsc) {
    for (int code = 0; code < 256; ++code) {
        if (code == 13 || code == 27) continue;
        keys({(unsigned char)code, 13, (unsigned char)code, 27});
        EXPECT_EQ(1, Enter()) << code;
        EXPECT_EQ(0, Enter()) << code;
    }
}

// The first wait skips 'x' and takes 27, the second takes 13, the third skips 0 and 72 and takes
// 13, and the last takes 27.
TEST_F(ScreenModule, TypedAheadKeysAnswerLaterWaitsInOrder) {
    keys({'x', 27, 13, 0, 72, 13, 27});
    EXPECT_EQ(0, Enter());
    EXPECT_EQ(1, Enter());
    EXPECT_EQ(1, Enter()) << "the zero before a cursor key's code is ignored";
    EXPECT_EQ(0, Enter());
}

// The 'a' ends no wait, so Enter runs out of keys. It must then exit with 0 and not return, or the
// child would fail the test.
TEST_F(ScreenModule, EndOfTheKeysEndsTheProgramAsAQuit) {
    EXPECT_EXIT(
        {
            keys({'a'});
            Enter();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
