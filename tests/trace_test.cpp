// What --trace writes: the polygon and the result of each side's cut, the
// numbers exact, the polygons that --seed chooses, and a failed write.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "program.h"

namespace {

// Most tests here run the whole program headless with a string of keys and compare its exit status
// and the lines it prints. One cycle prints five lines: the polygon, then what is left after the
// top, right, bottom and left passes, each pass cutting the result of the one before. A polygon
// that is not empty repeats its first corner at the end. The last test starts the program without
// waiting for it, because it has to hold the output pipe and send a signal meanwhile.
TEST(Trace, ThePolygonAndEachSidesCut) {
    // No corner lies right of x = 419 or below y = 314, so the right and bottom passes repeat the
    // top pass's line. The left side, x = 219, cuts the edge from 250,164 to 200,250: 164 + 31 *
    // 1.72 = 217.32, printed as the nearest float, 217.319992.
    Outcome r = run_program({"--display=headless", "--trace", worked}, one_cycle);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    EXPECT_EQ((std::vector<std::string>{
                  "polygon: 200,100 300,200 250,164 200,250 120,250 120,100 200,100",
                  "top: 264,164 300,200 250,164 250,164 200,250 120,250 120,164 264,164",
                  "right: 264,164 300,200 250,164 250,164 200,250 120,250 120,164 264,164",
                  "bottom: 264,164 300,200 250,164 250,164 200,250 120,250 120,164 264,164",
                  "left: 264,164 300,200 250,164 250,164 219,217.319992 219,164 264,164",
              }),
              lines_of(r.out));
}

// The triangle's lowest corner is at y = 140, above the window's top side at 164, so the first
// pass already leaves nothing and the other three get an empty polygon. An empty result prints its
// label alone, without a space after the colon.
TEST(Trace, APassThatKeepsNothingShowsNoCornersAndDrawsNoEdges) {
    std::string dir = temp_dir();
    Outcome r = run_program(
        {"--display=headless", "--trace", "--record=" + dir, "--polygon=100,100 150,100 120,140"}, one_cycle);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    EXPECT_EQ((std::vector<std::string>{"polygon: 100,100 150,100 120,140 100,100", "top:", "right:", "bottom:",
                                        "left:"}),
              lines_of(r.out));
    // The first picture shows the polygon in blue, the steps only its ghost.
    const unsigned blue = 0x0000AA;
    // Picture 1 shows the polygon before any cut, pictures 2 to 5 the four passes. The triangle's
    // edges span about 50, 40 and 40 pixels, so a limit of 100 is passed without depending on the
    // exact line drawing.
    for (int n = 1; n <= 5; ++n) {
        Picture p = read_png(dir + "/000" + std::to_string(n) + ".png");
        ASSERT_EQ(640, p.width) << n;
        int blues = 0;
        for (unsigned rgb : p.rgb) blues += rgb == blue;
        if (n == 1)
            EXPECT_GT(blues, 100);
        else
            EXPECT_EQ(0, blues) << "picture " << n;
    }
}

// Nine significant digits are enough to tell any two floats apart. Reading a number as a float and
// printing it again with %.9g must therefore give the same text; a number printed shorter or
// rounded would differ.
TEST(Trace, NumbersReadBackToTheSameFloat) {
    Outcome r = run_program({"--display=headless", "--trace", "--seed=2522"}, one_cycle);
    ASSERT_EQ(0, r.status) << r.err;
    int fractions = 0;
    for (const std::string &line : lines_of(r.out)) {
        std::istringstream in(line.substr(line.find(':') + 1));
        for (std::string corner; in >> corner;) {
            std::string x = corner.substr(0, corner.find(',')), y = corner.substr(corner.find(',') + 1);
            for (const std::string &v : {x, y}) {
                char again[32];
                snprintf(again, sizeof again, "%.9g", strtof(v.c_str(), nullptr));
                EXPECT_EQ(v, again);
                fractions += v.find('.') != std::string::npos;
            }
        }
    }
    // Whole numbers pass the comparison whatever the precision, so the run must also contain
    // coordinates with a fraction.
    EXPECT_GT(fractions, 5);
}

TEST(Trace, ASeedGivesTheSamePolygonsAndCountsUpByCycle) {
    // Six returns take the program through a cycle; the very last one is replaced by Escape, so
    // that it ends there. Three cycles are 18 keys, the 18th being Escape. The checks inside are
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    auto polygons = [](const std::string &seed, int cycles) {
        std::string keys;
        for (int i = 0; i < cycles; ++i) keys += "\r\r\r\r\r\r";
        keys.back() = '\033';
        Outcome r = run_program({"--display=headless", "--trace", "--seed=" + seed}, keys);
        EXPECT_EQ(0, r.status) << r.err;
        std::vector<std::string> found;
        for (const std::string &line : lines_of(r.out))
            if (line.rfind("polygon:", 0) == 0) found.push_back(line);
        EXPECT_EQ((size_t)cycles, found.size()) << r.out;
        return found;
    };
    std::vector<std::string> seven = polygons("7", 3);
    ASSERT_EQ(3u, seven.size());
    EXPECT_EQ(seven, polygons("7", 3));
    EXPECT_NE(seven[0], seven[1]);
    // Cycle n of a seed is the first cycle of seed + n, counted from 0: the second polygon of 7 is
    // the first of 8, the third that of 9.
    EXPECT_EQ(seven[1], polygons("8", 1)[0]);
    EXPECT_EQ(seven[2], polygons("9", 1)[0]);
    EXPECT_EQ(polygons("0", 1)[0], polygons("65535", 2)[1]) << "the seed wraps at 65536";
}

TEST(Trace, AFailedWriteEndsTheProgramWithStatus1) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    // The directory and the program are spelled out only to reach the last argument. Every write
    // to /dev/full fails with "No space left on device".
    Outcome r = run_program({"--display=headless", "--trace", worked}, one_cycle, CLIPDEMO_BUILD_DIR, CLIPDEMO_EXE,
                            output_to_dev_full);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("clipdemo: cannot write to standard output: No space left on device\n", r.err);
}

// A quit signal while the trace waits on a pipe that nobody reads: the
// program ends at once with the signal's status, its GIF whole and named.
// The limit of five seconds only stops a test that would hang.
TEST(Trace, AQuitSignalEndsARunWhoseOutputIsBlocked) {
    // The 99 corners zigzag between y = 100 and y = 350: 100,100 then 104,350 and so on to
    // 492,100. Each edge crosses both the top and the bottom side of the window, which makes the
    // explanation long enough for 20 cycles to fill the pipe.
    std::string corners = "--polygon=";
    for (int i = 0; i < 99; ++i) corners += std::to_string(100 + i * 4) + "," + std::to_string(100 + i % 2 * 250) + " ";
    std::string dir = temp_dir(), gif = dir + "/run.gif";
    int out[2];
    ASSERT_EQ(0, pipe(out));
    Running running = start_program({"--display=headless", "--explain", corners, "--record=" + gif}, CLIPDEMO_BUILD_DIR,
                                    out[1]);
    // The read end stays open until the program has ended. Without a reader its write would fail
    // instead of waiting.
    close(out[1]);
    const std::string keys = cycles(20);
    ASSERT_EQ((ssize_t)keys.size(), write(running.keys, keys.data(), keys.size()));
    // Until it waits in its write to the full pipe (pipe_write, or
    // anon_pipe_write in newer kernels).
    std::string wchan;
    for (int tries = 0; tries < 1000 && wchan.find("pipe_write") == std::string::npos; ++tries) {
        usleep(10000);
        std::ifstream("/proc/" + std::to_string(running.pid) + "/wchan") >> wchan;
    }
    ASSERT_NE(std::string::npos, wchan.find("pipe_write")) << wchan;
    kill(running.pid, SIGTERM);
    int status = -1;
    for (int waited = 0; waited < 5000 && status < 0; waited += 10) {
        int s;
        // An exit status and death by a signal both map to 143 for SIGTERM (128 + 15), so the
        // state of the GIF below is what shows an orderly end.
        if (waitpid(running.pid, &s, WNOHANG) == running.pid) status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
        else usleep(10000);
    }
    if (status < 0) kill(running.pid, SIGKILL);
    EXPECT_EQ(143, status);
    close(out[0]);
    close(running.keys);
    close(running.err);
    std::vector<std::string> left;
    // The directory must hold the GIF alone, with no temporary file left beside it.
    for (const auto &e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename());
    EXPECT_EQ(std::vector<std::string>{"run.gif"}, left);
    std::ifstream f(gif, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(f)), {});
    // A header of 6 bytes, a screen descriptor of 7 and the trailer make 14, the least a GIF can
    // have; the check also keeps back() from an empty string.
    ASSERT_GE(data.size(), 14u);
    EXPECT_EQ("GIF89a", data.substr(0, 6));
    EXPECT_EQ(';', data.back()) << "the GIF's trailer ends it";
}

}  // namespace
