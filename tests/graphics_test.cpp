// The graphics layer's pixels: inclusive ends and corners, clipping at the
// screen's edges, text placement and the state right after initgraph.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "memory_display.h"
#include "memory_screen.h"
#include "platform/screen/graphics.h"

namespace {

// The layer on its own: the fixture's frame and window are not used.
using Graphics = MemoryScreen;

// Nothing is set before the first line is drawn, so the colours found are the defaults. The counts
// build on each other, so the order of the drawing calls matters.
TEST_F(Graphics, StartsBlackWithTheDefaultSettings) {
    EXPECT_EQ(639, getmaxx());
    EXPECT_EQ(479, getmaxy());
    EXPECT_EQ(8, textheight("W"));
    EXPECT_EQ(640u * 480u, of(0).size());
    // Solid lines in white, the default colour, and a white fill.
    line(0, 0, 20, 0);
    // Both ends are drawn, so x runs from 0 to 20: 21 pixels, not 20.
    EXPECT_EQ(21u, of(15).size());
    bar(0, 10, 1, 10);
    // The bar covers x 0 and 1 in row 10, clear of the line in row 0, so it adds two pixels: 21 +
    // 2 = 23.
    EXPECT_EQ(23u, of(15).size());
}

TEST_F(Graphics, LinesIncludeBothEnds) {
    // Swapped ends must give the same pixels, which the paired cases check. In the line to (6, 2),
    // y is x / 3 rounded: x = 1 gives 0.33 and stays in row 0, x = 2 gives 0.67 and goes to row 1,
    // x = 5 gives 1.67 and goes to row 2.
    struct Case {
        int xa, ya, xb, yb;
        Pixels expected;
    } cases[] = {
        {5, 5, 5, 5, {{5, 5}}},
        {2, 3, 5, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {5, 3, 2, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {7, 1, 7, 3, {{7, 1}, {7, 2}, {7, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
        {6, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
    };
    for (const Case &c : cases) {
        // of(1) gathers from the whole screen, so the line of the case before has to be wiped
        // first.
        setfillstyle(SOLID_FILL, 0);
        bar(0, 0, 639, 479);
        setcolor(1);
        line(c.xa, c.ya, c.xb, c.yb);
        EXPECT_EQ(c.expected, of(1)) << c.xa << "," << c.ya << " to " << c.xb << "," << c.yb;
    }
}

TEST_F(Graphics, RectanglesAndBarsIncludeTheirCorners) {
    setcolor(4);
    rectangle(10, 12, 13, 14);
    Pixels outline = {{10, 12}, {11, 12}, {12, 12}, {13, 12}, {10, 13}, {13, 13},
                      {10, 14}, {11, 14}, {12, 14}, {13, 14}};
    EXPECT_EQ(outline, of(4));

    setfillstyle(SOLID_FILL, 2);
    bar(20, 30, 22, 31);
    EXPECT_EQ((Pixels{{20, 30}, {21, 30}, {22, 30}, {20, 31}, {21, 31}, {22, 31}}), of(2));
    // The drawing colour is still 4 here, so an outline around the bar would add pixels to this
    // set.
    EXPECT_EQ(outline, of(4)) << "a bar draws no outline";
}

TEST_F(Graphics, DottedLinesRepeatTheirPatternFromTheFirstEnd) {
    setcolor(1);
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    line(0, 0, 31, 0);
    line(31, 2, 0, 2);
    std::vector<int> top, bottom;
    // The second line is drawn from right to left, so it is read from x = 31 downwards to start at
    // its own first end.
    for (int x = 0; x < 32; ++x) top.push_back(getpixel(x, 0) == 1), bottom.push_back(getpixel(31 - x, 2) == 1);
    EXPECT_EQ(top, bottom) << "the pattern runs from each line's first end";
    // The pattern repeats every 16 pixels, so the two halves of the 32 are equal.
    EXPECT_EQ(std::vector<int>(top.begin(), top.begin() + 16), std::vector<int>(top.begin() + 16, top.end()));
    int set = 0;
    for (int v : top) set += v;
    // A blank or a solid line would also pass the two comparisons above; these bounds rule both
    // out.
    EXPECT_GT(set, 0);
    EXPECT_LT(set, 32);

    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    line(0, 4, 31, 4);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(1, getpixel(x, 4));
}

TEST_F(Graphics, NothingIsWrittenOutsideTheScreen) {
    setcolor(14);
    setfillstyle(SOLID_FILL, 14);
    // Far-off and wrapping coordinates must neither crash nor write stray pixels.
    line(-32768, -32768, 32767, 32767);
    // The distance between these ends is 2^32 - 1, more than an int holds.
    line(INT_MIN, 5, INT_MAX, 5);
    rectangle(-10, -10, 700, 500);
    bar(-5000, 470, 5000, 32767);
    outtextxy(636, 476, "WWW");
    outtextxy(-32768, -32768, "far away");
    // The first line has slope 1 and so passes through (0, 0) and (479, 479). The corner (639,
    // 479) comes from the bar, whose rows 470 to 479 are on the screen. No shape crosses (100,
    // 200), and the rectangle's sides all lie outside.
    EXPECT_EQ(14, getpixel(0, 0));
    EXPECT_EQ(14, getpixel(479, 479));
    EXPECT_EQ(14, getpixel(639, 479));
    EXPECT_EQ(0, getpixel(100, 200));
    EXPECT_EQ(0, getpixel(-1, 0)) << "off-screen pixels read as black";

    // A line that leaves the screen keeps the pixels it would have on a larger one.
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, 639, 479);
    setcolor(1);
    line(-7, -3, 5, 2);
    // The same line moved by (100, 100), which puts it wholly on the screen. Its pixels from (100,
    // 100) on, moved back, are those the first line must leave.
    line(93, 97, 105, 102);
    Pixels inside, shifted;
    for (auto [x, y] : of(1)) (x < 50 ? inside : shifted).insert({x, y});
    Pixels expected;
    for (auto [x, y] : shifted)
        if (x >= 100 && y >= 100) expected.insert({x - 100, y - 100});
    // Without this, two empty sets would compare equal.
    EXPECT_FALSE(inside.empty());
    EXPECT_EQ(expected, inside);
}

TEST_F(Graphics, LinesPartlyOffTheScreenKeepThePixelsOfTheirTwinsOnIt) {
    // Lines through the top-left corner against the same lines moved inside:
    // both ways of drawing a line must pick the same pixels.
    srand(7);
    for (int style : {SOLID_LINE, DOTTED_LINE})
        for (int n = 0; n < 300; ++n) {
            // Ends range from -60 to 99. Moved by 300 they range from 240 to 399, so the twin is
            // wholly on the screen and cannot touch the first line.
            int xa = rand() % 160 - 60, ya = rand() % 160 - 60, xb = rand() % 160 - 60, yb = rand() % 160 - 60;
            setfillstyle(SOLID_FILL, 0);
            bar(0, 0, 639, 479);
            setlinestyle(style, 0, NORM_WIDTH);
            setcolor(1);
            line(xa, ya, xb, yb);
            setcolor(2);
            line(xa + 300, ya + 300, xb + 300, yb + 300);
            Pixels off, moved;
            for (auto [x, y] : of(1)) off.insert({x, y});
            for (auto [x, y] : of(2))
                if (x - 300 >= 0 && y - 300 >= 0) moved.insert({x - 300, y - 300});
            // For dotted lines this also holds the pattern to its start at the first end, even
            // when that end is off the screen.
            ASSERT_EQ(moved, off) << xa << "," << ya << " to " << xb << "," << yb << " style " << style;
        }
}

TEST_F(Graphics, TextHasItsTopLeftCornerAtThePointAndKeepsTheBackground) {
    setfillstyle(SOLID_FILL, 15);
    bar(0, 0, 639, 479);
    setcolor(4);
    outtextxy(10, 2, "W");
    Pixels red = of(4);
    ASSERT_FALSE(red.empty());
    // Each bound starts beyond the opposite edge, so the first pixel replaces it.
    int left = 640, right = -1, top = 480, bottom = -1;
    for (auto [x, y] : red) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_GE(left, 10);
    EXPECT_LE(right, 17);
    EXPECT_GE(top, 2);
    EXPECT_LE(bottom, 9);
    EXPECT_EQ(640u * 480u - red.size(), of(15).size()) << "only the glyph's pixels change";

    // Characters follow each other at 8-pixel steps: "WW" is "W" twice.
    setcolor(2);
    outtextxy(100, 100, "WW");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(getpixel(10 + x, 2 + y) == 4, getpixel(108 + x, 100 + y) == 2) << x << "," << y;
}

// Drawing marks the screen as changed and getch shows it if so: two lines before one key make one
// present, and a key with no drawing before it makes none.
TEST_F(Graphics, PresentsOnlyWhenAKeyIsAwaitedAfterDrawing) {
    const unsigned char keys[] = {'a', 'b', 'c'};
    memory_keys(keys, 3);
    EXPECT_EQ(0, memory_presents());
    line(0, 0, 1, 1);
    line(0, 1, 1, 0);
    EXPECT_EQ(0, memory_presents());
    EXPECT_EQ('a', getch());
    EXPECT_EQ(1, memory_presents());
    EXPECT_EQ('b', getch());
    EXPECT_EQ(1, memory_presents()) << "nothing new to show";
    setcolor(3);
    EXPECT_EQ(1, memory_presents());
    bar(0, 0, 1, 1);
    EXPECT_EQ('c', getch());
    EXPECT_EQ(2, memory_presents());
}

}  // namespace
