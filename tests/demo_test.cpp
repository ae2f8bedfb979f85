// The whole demonstration through the executable: --polygon, --seed and
// --trace, and the pictures it records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "program.h"

namespace {

// Runs the program with scripted keys and checks what it gives back: exit status, both output
// streams, traced corners and recorded pixels. The trace tests compare text, so a changed number
// format fails them as surely as a wrong corner; the picture test compares PNG pixels with these
// 0xRRGGBB values. Each test starts its own runs and shares only constants, so order does not
// matter.
const unsigned blue = 0x0000AA, green = 0x00AA00, black = 0x000000, white = 0xFFFFFF;

// 250,164 lies exactly on the window's top side, y=164. Other corners lie above it or left of
// x=219, but none beyond the right side, x=419, or the bottom, y=314.
const std::string worked = "--polygon=200,100 300,200 250,164 200,250 120,250 120,100";
// A cycle takes six keys. Escape stands in the sixth place, so the run ends after a single cycle.
const std::string one_cycle = "\r\r\r\r\r\033";

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Each side cuts the result of the side before, and each list is written closed. The top side
// meets 200,100 to 300,200 at x = 200 + 64 = 264. 250,164 is doubled because one edge ends on the
// line and the next starts there. The left side meets 250,164 to 200,250 at y = 164 + 31 * 86 / 50
// = 217.32, or 217.319992 as a float.
TEST(Demo, TracesThePolygonAndEachSidesCut) {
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
              Lines(r.out));
}

// Nine significant digits tell any two floats apart, so reading a traced number and writing it
// with %.9g must give the same text, with no digit lost or added.
TEST(Demo, TracedNumbersReadBackToTheSameFloat) {
    Outcome r = run_program({"--display=headless", "--trace", "--seed=2522"}, one_cycle);
    ASSERT_EQ(0, r.status) << r.err;
    int fractions = 0;
    for (const std::string &line : Lines(r.out)) {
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
    // Whole numbers this small would survive a coarser format too, so the seed must yield some
    // fractions for the check to mean anything.
    EXPECT_GT(fractions, 5);
}

// The seed goes up by one with each cycle, so the third polygon of seed 7 is the first polygon of
// seed 9.
TEST(Demo, ASeedGivesTheSamePolygonsAndCountsUpByCycle) {
    auto polygons = [](const std::string &seed, int cycles) {
        std::string keys;
        for (int i = 0; i < cycles; ++i) keys += "\r\r\r\r\r\r";
        // Three cycles give 17 Enters and an Escape. cycles must be at least 1, as back() needs a
        // non-empty string.
        keys.back() = '\033';
        Outcome r = run_program({"--display=headless", "--trace", "--seed=" + seed}, keys);
        // EXPECT is used because a gtest ASSERT returns no value and cannot stand in a lambda that
        // returns one.
        EXPECT_EQ(0, r.status) << r.err;
        std::vector<std::string> found;
        for (const std::string &line : Lines(r.out))
            if (line.rfind("polygon:", 0) == 0) found.push_back(line);
        EXPECT_EQ((size_t)cycles, found.size()) << r.out;
        return found;
    };
    std::vector<std::string> seven = polygons("7", 3);
    ASSERT_EQ(3u, seven.size());
    EXPECT_EQ(seven, polygons("7", 3));
    EXPECT_NE(seven[0], seven[1]);
    EXPECT_EQ(seven[1], polygons("8", 1)[0]);
    EXPECT_EQ(seven[2], polygons("9", 1)[0]);
    EXPECT_EQ(polygons("0", 1)[0], polygons("65535", 2)[1]) << "the seed wraps at 65536";
}

TEST(Demo, RecordsTheFirstPictureAndEveryStep) {
    std::string dir = temp_dir();
    Outcome r = run_program({"--display=headless", "--record=" + dir, worked}, one_cycle);
    ASSERT_EQ(0, r.status) << r.err;
    Picture first = read_png(dir + "/0001.png"), top = read_png(dir + "/0002.png"),
            left = read_png(dir + "/0005.png");
    ASSERT_EQ(640, first.width);
    ASSERT_EQ(640, top.width);
    ASSERT_EQ(640, left.width);

    // The first picture draws the window over the polygon, the steps under it.
    EXPECT_EQ(green, first.at(219, 190));
    EXPECT_EQ(blue, left.at(219, 190)) << "the left side's cut lies along the window";
    int blue_on_window = 0;
    // The polygon's edge from 250,164 to 200,250 crosses column 219 near row 217, so a polygon
    // drawn over the window would leave blue here.
    for (int y = 165; y < 314; ++y) blue_on_window += first.at(219, y) == blue;
    EXPECT_EQ(0, blue_on_window);

    // Above the top side the first picture's blue becomes the black dotted ghost.
    int solid = 0, dots = 0, gaps = 0;
    // Column 120 holds the polygon's side from 120,250 to 120,100. Rows 101 to 163 are the 63 rows
    // that the top side cuts off.
    for (int y = 101; y < 164; ++y) {
        solid += first.at(120, y) == blue;
        dots += top.at(120, y) == black;
        gaps += top.at(120, y) == white;
    }
    EXPECT_EQ(63, solid);
    EXPECT_GT(dots, 10);
    EXPECT_GT(gaps, 10);
    EXPECT_EQ(63, dots + gaps);
    EXPECT_EQ(blue, top.at(120, 200)) << "below the top side the polygon is kept";
    EXPECT_NE(blue, left.at(120, 200)) << "left of the window it is cut away";
}

TEST(Demo, BadValuesAreRefusedBeforeAnyDisplayOpens) {
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += std::to_string(i) + ",1 ";
    // err leaves out the program name and the newline, which the loop adds. The limits apply to
    // the number as written: 479.00001 would round to 479 as a float, yet it is refused.
    struct Case {
        std::string arg, err;
    } cases[] = {
        {"--polygon=", "--polygon has 0 corners; it needs 3 to 99 (see --help)"},
        {"--polygon=1,2", "--polygon has 1 corner; it needs 3 to 99 (see --help)"},
        {"--polygon=1,2 3,4", "--polygon has 2 corners; it needs 3 to 99 (see --help)"},
        {"--polygon=" + hundred, "--polygon corner 100 \"99,1\": more than 99 corners (see --help)"},
        {"--polygon=1,2 3,4 5", "--polygon corner 3 \"5\": not of the form x,y (see --help)"},
        {"--polygon=1,2 3;4 5,6", "--polygon corner 2 \"3;4\": not of the form x,y (see --help)"},
        {"--polygon=1,2 3,4 640,6", "--polygon corner 3 \"640,6\": x lies outside 0 to 639 (see --help)"},
        {"--polygon=1,2 3,480 5,6", "--polygon corner 2 \"3,480\": y lies outside 0 to 479 (see --help)"},
        {"--polygon=-1,2 3,4 5,6", "--polygon corner 1 \"-1,2\": x lies outside 0 to 639 (see --help)"},
        {"--polygon=1,2 3,479.00001 5,6", "--polygon corner 2 \"3,479.00001\": y lies outside 0 to 479 (see --help)"},
        {"--polygon=1,2 3,4 -0.0000000000000000000000000000000000000000000001,6",
         "--polygon corner 3 \"-0.0000000000000000000000000000000000000000000001,6\": x lies outside 0 to 639 (see --help)"},
        {"--polygon=1,2 3,4 99999999999999999999999,6",
         "--polygon corner 3 \"99999999999999999999999,6\": x lies outside 0 to 639 (see --help)"},
        {"--polygon=1,2,3 3,4 5,6", "--polygon corner 1 \"1,2,3\": y is not a decimal number (see --help)"},
        {"--polygon=1,2 nan,4 5,6", "--polygon corner 2 \"nan,4\": x is not a decimal number (see --help)"},
        {"--polygon=1,2 3,inf 5,6", "--polygon corner 2 \"3,inf\": y is not a decimal number (see --help)"},
        {"--polygon=1,2 3,4 0x10,6", "--polygon corner 3 \"0x10,6\": x is not a decimal number (see --help)"},
        {"--polygon=1,2 3,4 1e2,6", "--polygon corner 3 \"1e2,6\": x is not a decimal number (see --help)"},
        {"--polygon=1,2 3,4 .,6", "--polygon corner 3 \".,6\": x is not a decimal number (see --help)"},
        {"--polygon=1,2 3, 5,6", "--polygon corner 2 \"3,\": y is not a decimal number (see --help)"},
        {"--seed=65536", "--seed needs a whole number from 0 to 65535, not '65536' (see --help)"},
        {"--seed=-1", "--seed needs a whole number from 0 to 65535, not '-1' (see --help)"},
        {"--seed=", "--seed needs a whole number from 0 to 65535, not '' (see --help)"},
        {"--seed=12a", "--seed needs a whole number from 0 to 65535, not '12a' (see --help)"},
        {"--seed=99999999999999999999", "--seed needs a whole number from 0 to 65535, not '99999999999999999999' (see --help)"},
    };
    for (const Case &c : cases) {
        // The test names this directory but does not create it, so finding it after the run would
        // mean the program had started recording despite the bad argument.
        std::string dir = temp_dir() + "/pictures";
        Outcome r = run_program({"--display=headless", "--record=" + dir, c.arg}, one_cycle);
        EXPECT_EQ(2, r.status) << c.arg;
        EXPECT_EQ("", r.out) << c.arg;
        EXPECT_EQ("clipdemo: " + c.err + "\n", r.err) << c.arg;
        struct stat st;
        EXPECT_NE(0, stat(dir.c_str(), &st)) << c.arg << ": nothing was recorded";
    }
}

TEST(Demo, TakesFractionsBlanksAndTheLargestPolygon) {
    Outcome r = run_program({"--display=headless", "--trace", "--polygon=  .5,+7\t639,0.25   -0,479.000  "}, one_cycle);
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ("polygon: 0.5,7 639,0.25 0,479 0.5,7", Lines(r.out)[0]);

    std::string corners;
    // y alternates between 100 and 200, so 98 edges cross the top side at y=164. Of these, 49
    // enter, adding one corner each, and 49 leave, adding two: 147 corners for a list that holds
    // 99.
    for (int i = 0; i < 99; ++i) corners += std::to_string(10 + 6 * i) + (i % 2 ? ",200 " : ",100 ");
    r = run_program({"--display=headless", "--trace", "--polygon=" + corners}, one_cycle);
    ASSERT_EQ(0, r.status) << r.err;
    std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ(100, std::count(lines[0].begin(), lines[0].end(), ','));
    EXPECT_EQ(100, std::count(lines[1].begin(), lines[1].end(), ',')) << "the top side is cut at the capacity";
    // Overflow is a notice, not a failure: the status stays 0 and only the top side reports it.
    EXPECT_EQ("clipdemo: the top side leaves more than 99 corners; the rest is left out\n", r.err);
}

TEST(Demo, HelpNamesTheNewOptions) {
    Outcome r = run_program({"--help"}, "");
    EXPECT_EQ(0, r.status);
    for (const char *option : {"--seed=N", "--polygon=", "--trace"})
        EXPECT_NE(std::string::npos, r.out.find(option)) << option;
}

}  // namespace
