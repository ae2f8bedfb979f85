// Weiler-Atherton's cycle as a viewer and --trace see it: the polygon, its
// crossings, a picture and key wait for each walk and the pieces filled,
// each in its own colour, beside the ghost outline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program.h"
#include "vga_palette.h"

namespace {

// The keys of one cycle of n pictures: Enter at each, Esc at the last wait.
std::string pictures(int n) { return std::string(n, '\r') + '\033'; }

// Packs the three channels as red, green, blue from the high byte down, so that one comparison
// with a picture's pixel checks all of them.
unsigned rgb(int colour) { return vga_palette[colour][0] << 16 | vga_palette[colour][1] << 8 | vga_palette[colour][2]; }

TEST(WeilerAthertonCycle, TracesThePolygonThenThePiecesAndExplainsTheWalksBefore) {
    // Each arm of the U is 40 pixels wide and the window 150 high, from 164 to 314, hence the two
    // areas of 6000.
    Outcome r = run_program({"--display=headless", "--trace", "--algorithm=weiler-atherton", "--case=u"}, pictures(5));
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("polygon: 250,120 290,120 290,340 350,340 350,120 390,120 390,380 250,380 250,120\n"
              "pieces: 2\n"
              "piece 1: 250,164 290,164 290,314 250,314 250,164 (area 6000)\n"
              "piece 2: 350,164 390,164 390,314 350,314 350,164 (area 6000)\n",
              r.out);
    // The lesson's true pieces of the same polygon are the same lines.
    Outcome lesson = run_program({"--display=headless", "--explain", "--case=u"}, one_cycle);
    // Needs r to hold the --trace run still, so it comes before r is assigned again; the text from
    // "pieces:" to the end must appear as one unbroken block.
    EXPECT_NE(std::string::npos, lesson.out.find(r.out.substr(r.out.find("pieces:")))) << lesson.out;

    r = run_program({"--display=headless", "--explain", "--algorithm=weiler-atherton", "--case=u"}, pictures(5));
    std::vector<std::string> lines = lines_of(r.out);
    // An assertion that stops the test, since the lines are indexed below. The 24 are the polygon,
    // orientation and count, eight crossings, five lines for each of two walks, then the count and
    // two pieces.
    ASSERT_EQ(24u, lines.size()) << r.out;
    EXPECT_EQ("orientation: clockwise", lines[1]);
    EXPECT_EQ("crossing 1: 290,164 on the top side: entering: edge 2", lines[3]);
    // Both crossings lie on the bottom side, so the stretch from x 290 back to 250 passes no
    // corner.
    EXPECT_EQ("walk 1 along the window: crossing 2 to crossing 7: 290,314 250,314: window corners: none", lines[12]);
    EXPECT_EQ("walk 2: closed: piece 2", lines[20]);
    EXPECT_EQ("pieces: 2", lines[21]);
    // Esc at a step's wait goes on; only the last wait's ends the program.
    r = run_program({"--display=headless", "--trace", "--algorithm=weiler-atherton", "--case=u"},
                    "\033\033\033\033\033\033");
    EXPECT_EQ(0, r.status);
    // The polygon, the count and two pieces: an Esc that ended the cycle early would leave fewer.
    EXPECT_EQ(4u, lines_of(r.out).size()) << r.out;
}

TEST(WeilerAthertonCycle, APictureAStepAndThePiecesFilled) {
    std::string dir = temp_dir();
    Outcome r = run_program({"--display=headless", "--algorithm=weiler-atherton", "--case=u", "--record=" + dir},
                            pictures(5));
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(5, count_pngs(dir)) << "the polygon, its crossings, two walks and the pieces";
    // Pictures are numbered from 0001, so 0004 is the second walk's, taken when only the first
    // piece is filled.
    Picture crossings = read_png(dir + "/0002.png"), walk = read_png(dir + "/0004.png"),
            pieces = read_png(dir + "/0005.png");
    // The crossing is at 290,164; two pixels up and left is still in its square but off the lines
    // that meet there.
    EXPECT_EQ(rgb(2), crossings.at(288, 162)) << "an entering crossing's square, green";
    EXPECT_EQ(rgb(4), crossings.at(288, 312)) << "a leaving crossing's, red";
    EXPECT_EQ(rgb(11), walk.at(260, 200)) << "the first walk's piece, closed, filled";
    EXPECT_EQ(rgb(15), walk.at(370, 200)) << "the second's not yet";
    EXPECT_EQ(rgb(5), walk.at(365, 164)) << "its walk along the top side, magenta";
    EXPECT_EQ(rgb(11), pieces.at(260, 300));
    EXPECT_EQ(rgb(14), pieces.at(380, 200)) << "each piece in its own colour";
    EXPECT_EQ(rgb(15), pieces.at(320, 200)) << "nothing between the arms";
    EXPECT_EQ(rgb(1), pieces.at(290, 250)) << "the pieces' outlines";
    int dots = 0;
    // Column 250 between the polygon's top and the window's, 43 rows where only the ghost outline
    // runs; the two bounds tell dots from no line and from a solid one.
    for (int y = 121; y < 164; ++y) dots += pieces.at(250, y) == rgb(0);
    EXPECT_GT(dots, 10) << "the ghost outline, dotted black";
    EXPECT_LT(dots, 40);
}

TEST(WeilerAthertonCycle, ARandomPolygonFromTheSeedAndNoCrossingAtAll) {
    // Without walks a cycle has three pictures: the polygon, its crossings and the pieces.
    Outcome r = run_program({"--display=headless", "--trace", "--algorithm=weiler-atherton", "--seed=3"}, pictures(3));
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(0u, r.out.find("polygon: 55,60 150,69 245,154")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\npiece 1: 219,164 419,164 419,314 219,314 219,164 (area 30000)\n"))
        << "seed 3's polygon holds the window: no walk, the window the piece";
    r = run_program({"--display=headless", "--explain", "--algorithm=weiler-atherton", "--case=outside"}, pictures(3));
    EXPECT_EQ("polygon: 20,30 120,30 70,120 20,30\norientation: clockwise\ncrossings: 0\nno crossing: apart\npieces: 0\n",
              r.out);
}

}  // namespace
