// The demonstration's cycle through the executable: the screen's layout, the
// keys that go on and end it, and every other way it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "program.h"
#include "src/clipdemo.h"

namespace {

const std::string no_vga = "\n Can't open VGA graphics mode!";

std::string repeat(const std::string &s, int n) {
    std::string r;
    while (n-- > 0) r += s;
    return r;
}

TEST(Layout, TheFrameAndTheWindowOfThe640x480Screen) {
    using namespace clipdemo;
    Frame();
    Window();
    EXPECT_EQ((std::vector<int>{10, 12, 629, 467}), (std::vector<int>{x1, clipdemo::y1, x2, y2}));
    const Point corners[5] = {{219, 164}, {419, 164}, {419, 314}, {219, 314}, {219, 164}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(corners[i].x, W[i].x) << i;
        EXPECT_EQ(corners[i].y, W[i].y) << i;
    }
    EXPECT_EQ(5, Nw);
}

TEST(Cycle, TheFirstPictureHasTheLayoutOfTheScreen) {
    std::string dir = temp_dir();
    // A seed whose polygon crosses none of the points looked at: one from the
    // clock may be drawn over the frame.
    Outcome r = run_program({"--display=headless", "--seed=3", "--record=" + dir}, "\033");
    ASSERT_EQ(0, r.status) << r.err;
    Picture p = read_png(dir + "/0001.png");
    ASSERT_EQ(640, p.width);
    ASSERT_EQ(480, p.height);
    const unsigned white = 0xFFFFFF, red = 0xAA0000, green = 0x00AA00, black = 0x000000;
    EXPECT_EQ(white, p.at(0, 0));
    EXPECT_EQ(white, p.at(639, 479));
    for (auto [x, y] : {std::pair{10, 12}, {629, 12}, {10, 467}, {629, 467}, {300, 12}, {10, 200}})
        EXPECT_EQ(red, p.at(x, y)) << "frame at " << x << "," << y;
    EXPECT_EQ(white, p.at(9, 12));
    EXPECT_EQ(white, p.at(630, 467));
    for (auto [x, y] : {std::pair{219, 164}, {419, 164}, {419, 314}, {219, 314}})
        EXPECT_EQ(green, p.at(x, y)) << "window at " << x << "," << y;

    // The title is red in rows 2 to 9 from column 10, 32 characters wide; the
    // message line black in rows 469 to 476, 55 characters wide.
    auto colour_in = [&](unsigned c, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) n += p.at(x, y) == c;
        return n;
    };
    EXPECT_GT(colour_in(red, 10, 2, 10 + 32 * 8 - 1, 9), 100);
    EXPECT_EQ(0, colour_in(red, 10 + 32 * 8, 0, 639, 11));
    EXPECT_EQ(0, colour_in(red, 0, 0, 9, 11) + colour_in(red, 0, 10, 639, 11));
    EXPECT_GT(colour_in(black, 10, 469, 10 + 55 * 8 - 1, 476), 100);
    EXPECT_EQ(0, colour_in(black, 10 + 55 * 8, 468, 639, 479));
}

TEST(Cycle, OnlyEscAtTheLastWaitOfACycleEndsIt) {
    // Cycle 1: Esc at the first wait goes on, Enter at the last starts cycle 2.
    // Cycle 2: Esc at every wait; the last one ends the program, so the
    // Enters after it are never read and no third cycle is drawn.
    std::string dir = temp_dir() + "/steps";
    Outcome r = run_program({"--display=headless", "--record=" + dir},
                            "\033" + repeat("\r", 5) + repeat("\033", 6) + repeat("\r", 12));
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(10, count_pngs(dir)) << "five pictures a cycle, two cycles";
    EXPECT_EQ("", r.out);
}

TEST(Cycle, EndOfInputEndsLikeAQuit) {
    Outcome r = run_program({"--display=headless"}, "\r\rx");
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
}

TEST(Cycle, WithoutTheDriverFileItSaysSoInTextMode) {
    std::string lone = copy_program(temp_dir());
    Outcome r = run_program({"--display=headless"}, "\r", temp_dir(), lone);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(no_vga, r.out) << "standard output holds only the program's own text";
    EXPECT_NE(std::string::npos, r.err.find("vga.drv")) << r.err;
    EXPECT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n')) << r.err;
}

TEST(Cycle, WithoutAnyDisplayItSaysSoInTextMode) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    for (const char *choice : {"--display=auto", "--display=window"}) {
        Outcome r = run_program({choice}, "\r");
        EXPECT_EQ(1, r.status) << choice;
        EXPECT_EQ(no_vga, r.out) << choice;
        EXPECT_NE(std::string::npos, r.err.find("display")) << r.err;
    }
}

TEST(Cycle, SignalsEndItWhileItWaits) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        std::string dir = temp_dir();
        Running running = start_program({"--display=headless", "--record=" + dir});
        // The first picture is written just before the first key wait.
        for (int tries = 0; tries < 500 && count_pngs(dir) < 1; ++tries) usleep(10000);
        ASSERT_EQ(1, count_pngs(dir));
        kill(running.pid, sig);
        EXPECT_EQ(128 + sig, wait_program(running)) << sig;
    }
}

}  // namespace
