// The clipper's numbers to the bit: Round, Between, Line and the passes
// against each side of the window, with the hand-back after each.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "memory_display.h"
#include "memory_screen.h"
#include "platform/screen/graphics.h"
#include "algorithms/sutherland_hodgman/sutherland_hodgman.h"
#include "inputs/corners.h"
#include "src/clipdemo.h"

namespace clipdemo {

// Points compare bit for bit (no -0 or NaN occurs here).
static bool operator==(const Point &a, const Point &b) { return a.x == b.x && a.y == b.y; }

// Nine significant digits are enough to tell any two floats apart, so a failed comparison never
// shows two different points as the same text.
static std::ostream &operator<<(std::ostream &out, const Point &p) {
    char text[64];
    snprintf(text, sizeof text, "(%.9g, %.9g)", p.x, p.y);
    return out << text;
}

}  // namespace clipdemo

namespace {

using namespace clipdemo;
using List = std::vector<Point>;

// Puts the corners into P, closed.
void Polygon(const List &corners) {
    // Np counts the closing entry too, so three corners give Np = 4. The list must not be empty,
    // since its first corner is read again to close the polygon.
    Np = 0;
    for (Point p : corners) P[Np++] = p;
    P[Np++] = corners[0];
}

// Copies the first nx entries of C, the open result of the last pass. Entries from nx on may be
// left from an earlier pass and are not part of it.
List Result() { return List(C, C + nx); }

// The corners of the hard polygon of this name (hard_polygons.cpp), open.
List hard(const char *name) {
    for (int i = 0; i < nhard_polygons; ++i)
        if (!strcmp(hard_polygons[i].name, name)) {
            char why[200];
            List corners;
            // One entry fewer than Capacity is allowed, so that Polygon still has room for the
            // closing corner.
            EXPECT_TRUE(read_corners(hard_polygons[i].given, Capacity - 1, 639, 479, corners, why, sizeof why));
            return corners;
        }
    ADD_FAILURE() << "no hard polygon " << name;
    return {};
}

// The rule is the floor of x + 0.5, taken exactly, and then its low 16 bits read as signed. So
// -2.5 gives -2, 32767.5 reaches 32768 and wraps to -32768, and 65541 = 65536 + 5 gives 5. For
// 1e10 the remainder by 65536 is 58368, which reads as -7168.
TEST(Round, HalvesGoUpAndWholeNumbersKeepTheirLow16Bits) {
    struct Case {
        float x;
        int16_t r;
    } cases[] = {
        {2.5f, 3},
        {2.4999998f, 2},
        {-2.5f, -2},
        {-2.6f, -3},
        {-0.5f, 0},
        {-1.5f, -1},
        {7.0f, 7},
        {0.5f, 1},
        {0.4999999701976776123046875f, 0},  // adding a float one half would give 1
        {-0.0f, 0},
        {FLT_TRUE_MIN, 0},
        {-FLT_TRUE_MIN, 0},
        {8388607.5f, 0},  // 2^23: the halves at the end of float's fractions
        {32767.0f, 32767},
        {32767.5f, -32768},
        {-32768.0f, -32768},
        {-32768.5f, -32768},
        {-32769.0f, 32767},
        {65541.0f, 5},
        {1e10f, -7168},
        {-1e10f, 7168},
        {FLT_MAX, 0},
        {-FLT_MAX, 0},
    };
    // Hexfloat prints the exact input, which matters for neighbours such as 2.4999998 and 2.5.
    for (const Case &c : cases) EXPECT_EQ(c.r, Round(c.x)) << std::hexfloat << c.x;
}

// All three values go through the rounding first, then x must lie in the closed range between the
// ends, given in either order. 10.4, 10.6, 11 becomes 10, 11, 11 and holds, although 10.6 to 11 is
// no exact match; 10, 9.4, 20 becomes 10, 9, 20 and fails.
TEST(Between, ComparesOnlyTheRoundedValues) {
    struct Case {
        float x1, x, x2;
        int16_t r;
    } cases[] = {
        {10, 10, 10, 1},     {20, 15, 10, 1},      {10, 9.5f, 20, 1},   {10, 9.4f, 20, 0},
        {10.4f, 10.6f, 11, 1}, {164, 164, 238, 1}, {238, 164, 164, 1},  {10, 21, 20, 0},
        {10, 20.4f, 20, 1},  {20, 9.4f, 10, 0},    {418.75f, 419, 350, 1}, {-3, -2.5f, -1, 1},
    };
    for (const Case &c : cases) EXPECT_EQ(c.r, Between(c.x1, c.x, c.x2)) << c.x1 << " " << c.x << " " << c.x2;
}

// The slope a is stored as a float first, and b is then P1.y - a * P1.x with that stored value.
// The order of the ends therefore matters: between (7,5) and (4,3) the slope is the same both
// ways, but b comes from 5 - 7a in one case and from 3 - 4a in the other, and the two differ in
// the seventh digit.
TEST(Line, FitsTheInterceptToTheStoredSlopeThroughP1) {
    struct Case {
        Point P1, P2;
        float a, b;
    } cases[] = {
        {{300, 200}, {100, 100}, 0.5f, 50},
        {{7, 5}, {4, 3}, 0.666666686534881591796875f, 0.333333194255828857421875f},
        {{4, 3}, {7, 5}, 0.666666686534881591796875f, 0.3333332538604736328125f},
        {{418.75f, 164}, {350, 250}, -1.2509090900421142578125f, 687.81817626953125f},
        {{300, 200}, {500, 250}, 0.25f, 125},
        {{500, 250}, {400, 300}, -0.5f, 500},
    };
    for (const Case &c : cases) {
        // No case expects -1, so a result that Line failed to write would show up.
        float a = -1, b = -1;
        Line(c.P1, c.P2, &a, &b);
        EXPECT_EQ(c.a, a) << c.P1 << " " << c.P2;
        EXPECT_EQ(c.b, b) << c.P1 << " " << c.P2;
    }
}

// Side k is 0 for top, 1 for right, 2 for bottom and 3 for left. An edge that enters adds its
// crossing point, one that leaves adds its start and the crossing point. On the right side, the
// edge from (300,200) to (500,250) has slope 0.25 and intercept 125, so it meets x = 419 at y =
// 229.75. In the worked top case (250,164) appears twice, because one edge leaves there and the
// next one enters.
TEST(Cut, EachSideKeepsWhatLiesOnTheWindowsSide) {
    struct Case {
        const char *what;
        int k;
        List corners, expected;
    } cases[] = {
        {"worked example of the top side", 0,
         hard("worked"),
         {{264, 164}, {300, 200}, {250, 164}, {250, 164}, {200, 250}, {120, 250}, {120, 164}}},
        {"worked example of the right side", 1,
         {{300, 200}, {500, 250}, {400, 300}},
         {{300, 200}, {419, 229.75f}, {419, 290.5f}, {400, 300}}},
        {"a corner on the right line, computed crossings on both edges", 1,
         hard("on-right"),
         {{319, 200}, {419, 250}, {419, 250}, {419, 200}}},
        {"a corner on the top line: the incoming edge's shortcut takes the neighbour's x", 0,
         hard("on-top-fraction"),
         {{250.25f, 164}, {250, 164}, {314, 292}, {186.25f, 228}, {218.25f, 164}}},
        {"an edge that crosses only by rounding gets a point beyond its end", 1,
         hard("crossed-by-rounding"),
         {{418.75f, 164}, {419, 163.6872711181640625f}, {350, 250}, {350, 164}, {419, 164}}},
        {"an edge from a hair above the top line: a crossing that double precision misses by an ulp", 0,
         hard("hair-above-top"),
         {{372.840332f, 166.285156f}, {371.209656f, 164}, {361.228882f, 164}, {450, 300}}},
        {"coinciding ends take the shortcut", 0,
         hard("repeated-near-top"),
         {{300, 300}, {300, 164}, {300, 164}, {300.125f, 164}, {364, 291.75f}}},
        {"two corners on the top line: zero over zero takes the first end's x", 0,
         hard("two-on-top"),
         {{200, 164}, {328, 164}, {264, 292}, {200, 164}}},
        {"two corners just above the top line: a number over zero", 0,
         hard("two-near-top"),
         {{200, 164}, {327.875f, 164}, {264, 291.75f}, {200.125f, 164}}},
        {"two corners on the bottom line", 2,
         hard("two-on-bottom"),
         {{200, 314}, {328, 314}, {264, 186}, {200, 314}}},
        {"a vertical edge on the left line takes the first end's y", 3,
         hard("vertical-on-left"),
         {{219, 200}, {219, 250}, {283, 282}, {219, 200}}},
        {"a vertical edge just right of the right line", 1,
         hard("vertical-near-right"),
         {{419, 300}, {419, 200.125f}, {355.25f, 232}, {419, 299.734375f}}},
        {"nothing left of the right line: nothing kept", 1,
         hard("right-of-window"),
         {}},
        {"duplicates and collinear corners stay", 2,
         hard("repeated-collinear"),
         {{250, 200}, {250, 200}, {300, 200}, {350, 200}, {300, 250}}},
    };
    // Without arguments this sets the shared window to 219..419 by 164..314, whose sides the
    // expected points lie on.
    Window();
    for (const Case &c : cases) {
        Polygon(c.corners);
        // A wrong count on purpose: Cut has to start nx afresh, or the case that keeps nothing
        // would not come out empty.
        nx = 55;
        Cut(c.k);
        EXPECT_EQ(c.expected, Result()) << c.what;
        EXPECT_EQ(c.corners.size() + 1, (size_t)Np) << "a pass leaves P alone";
    }
}

// The rule as a pure pass reads only the window it is given: two windows in
// one process, with the shared window set to neither, each cut right.
TEST(CutSide, TakesTheWindowItIsGivenNotTheSharedOne) {
    // The shared window is the whole screen, and all corners below lie within it. A pass that read
    // it instead of its argument would cut nothing and miss the expected points.
    Window(0, 0, 639, 479);
    struct Case {
        const char *what;
        ClipWindow window;
        int k;
        List corners, expected;
    } cases[] = {
        {"worked example of the top side", {219, 164, 419, 314}, 0, hard("worked"),
         {{264, 164}, {300, 200}, {250, 164}, {250, 164}, {200, 250}, {120, 250}, {120, 164}}},
        {"worked example of the right side in a window of another top and left", {100, 50, 419, 400}, 1,
         {{300, 200}, {500, 250}, {400, 300}},
         {{300, 200}, {419, 229.75f}, {419, 290.5f}, {400, 300}}},
        {"the worked example's top side at y = 200: its second corner on the line", {219, 200, 419, 314}, 0,
         hard("worked"),
         {{300, 200}, {300, 200}, {229.069763f, 200}, {200, 250}, {120, 250}, {120, 200}}},
    };
    for (const Case &c : cases) {
        List closed = c.corners;
        // cut_side works on a closed list, like P, so the first corner is repeated at the end.
        closed.push_back(c.corners[0]);
        Point out[Capacity];
        // Starts as true so that the check below proves cut_side clears it when everything fits.
        bool full = true;
        int n = cut_side(closed.data(), (int)closed.size(), c.window, c.k, out, Capacity - 1, &full, nullptr);
        EXPECT_EQ(c.expected, List(out, out + n)) << c.what;
        EXPECT_FALSE(full) << c.what;
    }
    // W runs clockwise from the top left corner, so W[0] and W[2] together cover all four sides.
    EXPECT_EQ(0.0f, W[0].x) << "the shared window is left as it was";
    EXPECT_EQ(479.0f, W[2].y);
}

TEST(Cut, APolygonClearOfEverySideLinePassesUnchanged) {
    Window();
    // The fractions in 400.4 and 300.25 must survive: a kept corner is copied as it is, not
    // rounded.
    List inside = {{230, 180}, {400.4f, 170}, {380, 300.25f}, {240.5f, 290}};
    for (int k = 0; k < 4; ++k) {
        Polygon(inside);
        Cut(k);
        EXPECT_EQ(inside, Result()) << Side[k];
    }
}

TEST(Cut, StopsAtTheCapacityAndSaysSo) {
    Window();
    // 99 corners zigzagging across the top line: every edge crosses it.
    List zigzag;
    for (int i = 0; i < 99; ++i) zigzag.push_back({(float)(10 + 6 * i), i % 2 ? 200.0f : 100.0f});
    // The 49 edges going down to y = 200 add one corner each and the 49 going back up add two, 147
    // in all. The closing edge has both ends at y = 100 and adds none.
    Polygon(zigzag);
    ASSERT_EQ(100, Np);
    // A marker just behind the last entry the pass may fill; it must still be there afterwards.
    C[99] = {-1, -1};
    testing::internal::CaptureStderr();
    Cut(0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(99, nx) << "room is left in P for the closing entry";
    EXPECT_EQ((Point{-1, -1}), C[99]);
    EXPECT_EQ("clipdemo: the top side leaves more than 99 corners; the rest is left out\n", err);
    // What was kept is the start of the full result, in order.
    EXPECT_EQ(164, C[0].y);
    // The first edge enters and gives C[0]. The second leaves and gives its start (16,200) and a
    // crossing point, the third enters again, and the fourth starts at (28,200).
    EXPECT_EQ((Point{16, 200}), C[1]);
    EXPECT_EQ(164, C[2].y);
    EXPECT_EQ(164, C[3].y);
    EXPECT_EQ((Point{28, 200}), C[4]);

    // The message belongs to one pass: the overflow before must not make this small polygon report
    // anything.
    testing::internal::CaptureStderr();
    Polygon({{230, 180}, {400, 170}, {380, 300}});
    Cut(0);
    EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "a later pass within the capacity says nothing";
}

// The passes with their hand-back and redraw, keys from the memory display.
class Clipper : public MemoryScreen {
  protected:
    // Includes the closing entry, unlike Result, so expected lists here repeat their first corner.
    static List Current() { return List(P, P + Np); }
};

TEST_F(Clipper, ReClosesTheResultIntoP) {
    Polygon({{200, 100}, {300, 200}, {250, 164}, {200, 250}, {120, 250}, {120, 100}});
    // Nq is shared state like Np and would otherwise keep whatever value it had before this test.
    Nq = 0;
    Cut(0);
    // Keys are queued before the call, since Re waits for one after its redraw.
    keys({13});
    Re(0);
    EXPECT_EQ((List{{264, 164}, {300, 200}, {250, 164}, {250, 164}, {200, 250}, {120, 250}, {120, 164}, {264, 164}}),
              Current());
    EXPECT_EQ(1, memory_presents()) << "the redraw showed the step";
}

TEST_F(Clipper, APassThatKeepsNothingLeavesOneStaleEntryAndNoEdges) {
    // The top pass keeps all three corners, and the right pass drops them because every x is
    // beyond 419. Closing an empty result still gives Np = 1, and a single entry has no edges for
    // the bottom and left passes to cut.
    Polygon({{500, 200}, {600, 250}, {550, 300}});
    Nq = Np;
    for (int i = 0; i < Np; ++i) Q[i] = P[i];
    keys({13, 13, 13, 13});
    Zelvar2();
    EXPECT_EQ(0, nx);
    EXPECT_EQ(1, Np);
    EXPECT_EQ((Point{500, 200}), P[0]);
    EXPECT_EQ(4, memory_presents()) << "every side is still shown";
}

TEST_F(Clipper, EscInAStepWaitDoesNotStopTheClipper) {
    List corners = {{200, 100}, {300, 200}, {500, 250}, {450, 400}, {100, 330}};
    Polygon(corners);
    keys({27, 'x', 27, 27, 13});
    Zelvar2();
    EXPECT_EQ(4, memory_presents());
    for (int i = 0; i < Np; ++i) {
        // The bounds are checked on rounded coordinates, the measure Between uses, so a corner may
        // lie a fraction of a pixel outside.
        EXPECT_TRUE(Round(P[i].x) >= 219 && Round(P[i].x) <= 419) << P[i];
        EXPECT_TRUE(Round(P[i].y) >= 164 && Round(P[i].y) <= 314) << P[i];
    }
    EXPECT_EQ(P[0], P[Np - 1]);
    // Np counts the closing entry and nx does not, hence the difference of one.
    EXPECT_EQ(Np - 1, nx) << "nx keeps the count of the left pass";
}

// Seeds whose polygon has two neighbouring corners on the top or the bottom
// line: the pass along that line meets zero over zero.
TEST_F(Clipper, GeneratedEdgesOnTheTopOrBottomLineGetTheFirstEndsX) {
    int found = 0;
    for (unsigned seed = 0; seed < 65536; ++seed) {
        Srand(seed);
        Generate();
        int edge = -1;
        // P is closed, so the closing edge is looked at too. If several edges qualify, the last
        // one is used.
        for (int i = 0; i + 1 < Np; ++i)
            if (P[i].y == P[i + 1].y && (P[i].y == 164 || P[i].y == 314)) edge = i;
        if (edge < 0) continue;
        ++found;
        Point first = P[edge];
        Cut(first.y == 164 ? 0 : 2);
        int at = 0;
        for (int i = 0; i < nx; ++i) {
            ASSERT_TRUE(std::isfinite(C[i].x) && std::isfinite(C[i].y)) << seed;
            // For an edge along the line, the first end's x together with the line's y is the
            // first end itself, so the crossing point can be found by comparing with it. An
            // undivided zero over zero would have failed the finite check above.
            at += C[i] == first;
        }
        EXPECT_GE(at, 1) << seed << ": the crossing point of the edge from " << first;

        // The same seed gives the same polygon again, this time for all four passes in a row.
        Srand(seed);
        Generate();
        keys({13, 13, 13, 13});
        Zelvar2();
        ASSERT_GE(Np, 4) << seed;
        for (Point p : Current()) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << seed;
    }
    // Guards against a loop that skips every seed and so checks nothing.
    EXPECT_GT(found, 0);
}

TEST_F(Clipper, EveryGeneratedPolygonLeavesAPartOfTheWindow) {
    // Every 37th seed, and those whose cuts reach furthest off the window.
    std::vector<unsigned> seeds = {771, 2522, 37235};
    for (unsigned seed = 0; seed < 65536; seed += 37) seeds.push_back(seed);
    for (unsigned seed : seeds) {
        Srand(seed);
        Generate();
        keys({13, 13, 13, 13});
        Zelvar2();
        // Four entries are a triangle with its closing entry, the smallest polygon that has an
        // area.
        ASSERT_GE(Np, 4) << seed;
        ASSERT_LT(Np, 40) << seed;
        // A crossing by rounding puts a point beyond its edge's end, off the
        // window by up to 29 pixels (seed 37235), but never off the drawing area.
        for (Point p : Current()) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << seed;
            ASSERT_TRUE(p.x > 10 && p.x < 629 && p.y > 12 && p.y < 467) << seed << " " << p;
        }
        // The window's middle row from column 320 to its right side lies inside.
        int left = 0, right = 0;
        for (int i = 0; i + 1 < Np; ++i) {
            Point a = P[i], b = P[i + 1];
            // An end exactly on row 239 counts as below it, so a corner on the row is not counted
            // for both of its edges when the outline passes through. Horizontal edges are skipped
            // here, which keeps the division below from meeting zero.
            if ((a.y < 239) == (b.y < 239)) continue;
            float x = a.x + (239 - a.y) * (b.x - a.x) / (b.y - a.y);
            // Half a pixel is allowed on the right because 418.5 already rounds to 419. An edge
            // down the right side at x = 419 counts as right, and a crossing at x = 219 counts as
            // left.
            left += x < 320, right += x >= 419 - 0.5f;
        }
        EXPECT_TRUE(left >= 1 && right >= 1) << seed;
    }
}

}  // namespace
