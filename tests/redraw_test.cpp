// The step redraw: what it repaints, in which order, colour and line style.
#include <gtest/gtest.h>

#include <set>
#include <unistd.h>
#include <utility>
#include <vector>

#include "memory_display.h"
#include "memory_screen.h"
#include "platform/screen/graphics.h"
#include "src/clipdemo.h"

namespace {

using namespace clipdemo;

// Drives Redraw, and Re after each Cut, on an in-memory screen and reads pixels back to pin down
// what a step repaints. Each test fills the shared lists Q (the ghost) and P (the polygon being
// cut), supplies one key code 13 per redraw, then counts or samples colours: 0 ghost, 1 polygon, 2
// window, 15 background. Lists and screen carry over between calls within a test, so the order of
// setup, cut and redraw matters.
class Redraws : public MemoryScreen {
  protected:

    // Closes the polygon by repeating its first corner, so n ends one above the number of corners.
    // The list must not be empty, since corners[0] is read; tests wanting nothing drawn set the
    // count to 0 instead.
    static void Set(Point *L, int *n, const std::vector<Point> &corners) {
        *n = 0;
        for (Point p : corners) L[(*n)++] = p;
        L[(*n)++] = corners[0];
    }

    // The pixels of colour c in the drawing area.
    static Pixels of(int c) { return MemoryScreen::of(c, 11, 13, 628, 466); }
};

const std::vector<Point> worked = {{200, 100}, {300, 200}, {250, 164}, {200, 250}, {120, 250}, {120, 100}};

TEST_F(Redraws, TheGhostIsDottedInTheBlackOfTheMessageAndTheSameAtEveryStep) {
    // A ghost apart from the clipped polygon, so that nothing covers it.
    Set(Q, &Nq, {{20, 20}, {100, 20}, {20, 90}});
    Set(P, &Np, worked);
    Message("Window coordinates: from (  219,  164) to (  419,  314)");
    Pixels first;
    for (int k = 0; k < 4; ++k) {
        Cut(k);
        keys({13});
        Re(k);
        Pixels ghost = of(0);
        if (k == 0) first = ghost;
        EXPECT_EQ(first, ghost) << Side[k];
    }
    int dots = 0;
    for (int x = 20; x <= 100; ++x) dots += first.count({x, 20});
    // The edge spans 81 pixels, x 20 to 100, so a solid line would count 81 and an absent one 0.
    EXPECT_GT(dots, 10) << "the ghost is drawn";
    EXPECT_LT(dots, 81) << "dotted, not solid";
    for (auto [x, y] : first) EXPECT_TRUE(x <= 100 && y <= 90) << x << "," << y << " lies off the ghost";
    EXPECT_EQ(4, memory_presents());
}

TEST_F(Redraws, TheGhostKeepsWhatThePassesCutAway) {
    Set(Q, &Nq, worked);
    Set(P, &Np, worked);
    Message("");
    for (int k = 0; k < 4; ++k) {
        Cut(k);
        keys({13});
        Re(k);
    }
    // This edge is the closing one, from (120,100) back to (200,100). It lies above the window's
    // top at 164, so only Q still holds it.
    int dots = 0, blue = 0;
    for (int x = 120; x <= 200; ++x) dots += getpixel(x, 100) == 0, blue += getpixel(x, 100) == 1;
    EXPECT_GT(dots, 10) << "the edge along row 100, cut away by the top side";
    EXPECT_EQ(0, blue);
}

TEST_F(Redraws, RestoresTheSolidStyleAndLeavesTheColourBlack) {
    Set(Q, &Nq, worked);
    Set(P, &Np, worked);
    Message("");
    keys({13});
    Redraw();
    // Row 400 is below both window and polygon, so black here comes from this line alone; a
    // leftover dotted style would leave gaps.
    line(30, 400, 60, 400);
    for (int x = 30; x <= 60; ++x) EXPECT_EQ(0, getpixel(x, 400)) << x;
    setcolor(5);
    rectangle(40, 410, 50, 420);
    for (int x = 40; x <= 50; ++x) EXPECT_EQ(5, getpixel(x, 410)) << x;
}

TEST_F(Redraws, ThePolygonCoversTheWindowAndTheGhost) {
    // An edge along the window's top side and one along the ghost.
    Set(Q, &Nq, {{250, 100}, {350, 100}, {350, 164}});
    Set(P, &Np, {{250, 164}, {350, 164}, {350, 100}, {300, 250}});
    Message("");
    keys({13});
    Redraw();
    for (int x = 250; x <= 350; ++x) EXPECT_EQ(1, getpixel(x, 164)) << x;
    for (int y = 100; y <= 164; ++y) EXPECT_EQ(1, getpixel(350, y)) << y;
    // These three points lie on window sides the polygon doesn't touch, showing that the window
    // was drawn too.
    EXPECT_EQ(2, getpixel(230, 164));
    EXPECT_EQ(2, getpixel(419, 200));
    EXPECT_EQ(2, getpixel(300, 314));
}

TEST_F(Redraws, RepaintsOnlyInsideTheFrame) {
    setfillstyle(SOLID_FILL, 3);
    bar(0, 0, 639, 479);
    Nq = 0;
    Np = 0;
    keys({13});
    Redraw();
    Pixels white = of(15), green = of(2);
    // Columns 11 to 628 by rows 13 to 466 make 618 x 454 pixels; a leftover pixel of colour 3
    // would make the sum fall short.
    EXPECT_EQ(618u * 454u, white.size() + green.size());
    for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 12}, {629, 12}, {10, 467}, {629, 467}, {300, 12},
                                                          {10, 200}, {629, 200}, {300, 467}, {5, 5}, {300, 2}})
        EXPECT_EQ(3, getpixel(x, y)) << x << "," << y;
    EXPECT_EQ(15, getpixel(629, 475)) << "Message blanks the message line";
}

TEST_F(Redraws, DrawsTheCornersRounded) {
    Nq = 0;
    // Halves go up: 300.5 becomes 301 and 250.5 becomes 251, while 200.4 becomes 200. Truncating,
    // or rounding halves to even, would put the line in column 300.
    Set(P, &Np, {{300.5f, 200.4f}, {300.5f, 250.5f}});
    keys({13});
    Redraw();
    for (int y = 200; y <= 251; ++y) EXPECT_EQ(1, getpixel(301, y)) << y;
    EXPECT_NE(1, getpixel(301, 199));
    EXPECT_NE(1, getpixel(301, 252));
    EXPECT_NE(1, getpixel(300, 225));
}

}  // namespace
