// A line clipper's cycle as a viewer and --trace see it: the segments as
// given, a picture and key wait after each segment with what is kept of it,
// the steps of --explain before it, and the pictures the screen shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program.h"

namespace {

// The keys of one cycle of n segments: Enter at the first picture and at
// each segment's, Esc at the last wait.
std::string segment_cycle(int n) { return std::string(n + 1, '\r') + '\033'; }

TEST(LineCycle, TracesEachSegmentAsGivenAndWhatIsKeptOfIt) {
    for (const char *algorithm : {"cohen-sutherland", "liang-barsky"}) {
        SCOPED_TRACE(algorithm);
        Outcome r = run_program({"--display=headless", "--trace", std::string("--algorithm=") + algorithm,
                                 "--case=corner"},
                                segment_cycle(2));
        EXPECT_EQ(0, r.status) << r.err;
        EXPECT_EQ("segment 1: 169,214 269,114\n"
                  "segment 2: 150,95 288,233\n"
                  "clipped 1: 219,164 219,164\n"
                  "clipped 2: 219,164 288,233\n",
                  r.out);
    }
    Outcome r = run_program({"--display=headless", "--trace", "--algorithm=liang-barsky", "--case=parallel"},
                            segment_cycle(4));
    EXPECT_EQ("clipped 1: none", lines_of(r.out)[4]) << "vertical and left of the window: p = 0, q < 0";
    EXPECT_EQ("clipped 2: 300,164 300,314", lines_of(r.out)[5]);
}

TEST(LineCycle, ExplainsTheStepsBeforeWhatIsKept) {
    Outcome r = run_program({"--display=headless", "--explain", "--algorithm=cohen-sutherland",
                             "--segments=150,100 300,250"},
                            segment_cycle(1));
    EXPECT_EQ("segment 1: 150,100 300,250\n"
              "segment 1 test 1: 150,100 300,250: outcodes: 1001 0000: move end 1 to top: 214,164: outcode: 0001\n"
              "segment 1 test 2: 214,164 300,250: outcodes: 0001 0000: move end 1 to left: 219,169: outcode: 0000\n"
              "segment 1 test 3: 219,169 300,250: outcodes: 0000 0000: accept\n"
              "clipped 1: 219,169 300,250\n",
              r.out);
    r = run_program({"--display=headless", "--explain", "--algorithm=liang-barsky", "--segments=100,200 500,300"},
                    segment_cycle(1));
    std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(7u, lines.size()) << r.out;
    EXPECT_EQ("segment 1 boundary left: p=-400 q=-119 t=0.297500014: entering: t_enter=0.297500014 t_leave=1",
              lines[1]);
    EXPECT_EQ("segment 1 result: t_enter=0.297500014 t_leave=0.797500014: accept", lines[5]);
    EXPECT_EQ("clipped 1: 219,229.75 419,279.75", lines[6]);
}

TEST(LineCycle, APictureAfterEachSegmentAndARandomCycleFromTheSeed) {
    std::string dir = temp_dir();
    Outcome r = run_program({"--display=headless", "--algorithm=cohen-sutherland", "--seed=1", "--trace",
                             "--record=" + dir + "/steps"},
                            segment_cycle(10) + segment_cycle(10));
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(11, count_pngs(dir + "/steps")) << "the segments, then one after each of the ten";
    // The same seed, the same segments; the next cycle the next seed's.
    Outcome again = run_program({"--display=headless", "--algorithm=liang-barsky", "--seed=1", "--trace"},
                                segment_cycle(10));
    std::vector<std::string> first = lines_of(r.out), second = lines_of(again.out);
    ASSERT_GE(first.size(), 20u);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 10),
              std::vector<std::string>(second.begin(), second.begin() + 10));
    // Esc at a segment's wait goes on; only the last wait's ends the program.
    r = run_program({"--display=headless", "--algorithm=cohen-sutherland", "--case=corner", "--trace"},
                    "\033\033\033\033");
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(4u, lines_of(r.out).size()) << r.out;
}

}  // namespace
