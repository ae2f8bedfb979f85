// The line clippers' numbers: Cohen-Sutherland's outcodes and tests and
// Liang-Barsky's p, q and t on segments worth a case, and both against a
// clip in exact rational numbers on every seed's segments in several
// windows and on the hard segments.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "algorithms/cohen_sutherland/rule.h"
#include "algorithms/line_clipping/line_clipping.h"
#include "algorithms/liang_barsky/rule.h"
#include "inputs/segments.h"

namespace {

using namespace clipdemo;
using Rational = boost::multiprecision::cpp_rational;

const ClipWindow own = {219, 164, 419, 314};

// The segment clipped by the closed window in exact rational numbers: the
// parameters of the sides where it enters and leaves.
struct Exact {
    bool kept;
    double ax, ay, bx, by;
};

Exact ExactClip(Segment s, ClipWindow w) {
    Rational ax = s.a.x, ay = s.a.y, dx = Rational(s.b.x) - ax, dy = Rational(s.b.y) - ay;
    Rational p[4] = {-dx, dx, -dy, dy}, q[4] = {ax - w.left, w.right - ax, ay - w.top, w.bottom - ay};
    Rational enter = 0, leave = 1;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return {false, 0, 0, 0, 0};
            continue;
        }
        Rational t = q[k] / p[k];
        if (p[k] < 0 && t > enter) enter = t;
        if (p[k] > 0 && t < leave) leave = t;
    }
    if (enter > leave) return {false, 0, 0, 0, 0};
    return {true, (ax + enter * dx).convert_to<double>(), (ay + enter * dy).convert_to<double>(),
            (ax + leave * dx).convert_to<double>(), (ay + leave * dy).convert_to<double>()};
}

// Within a thousandth of a pixel: both nothing, or ends that near. A clip
// of one point where the other keeps nothing counts as near when the
// point lies on the window's outline, where the two may part by rounding.
bool Near(const Exact &e, bool kept, Segment c) {
    if (e.kept != kept) return false;
    return !kept || (std::fabs(e.ax - c.a.x) <= 1e-3 && std::fabs(e.ay - c.a.y) <= 1e-3 &&
                     std::fabs(e.bx - c.b.x) <= 1e-3 && std::fabs(e.by - c.b.y) <= 1e-3);
}

std::string Said(Segment s, ClipWindow w) {
    char text[120];
    snprintf(text, sizeof text, "%s in %d,%d,%d,%d", segment_text(s).c_str(), w.left, w.top, w.right, w.bottom);
    return text;
}

TEST(LineClippers, AgreeWithTheExactClipOnEverySeedInSeveralWindows) {
    const ClipWindow windows[] = {own, {100, 50, 300, 400}, {300, 200, 302, 202}, {10, 12, 629, 467}, {0, 0, 5, 479}};
    long segments = 0, kept = 0;
    for (ClipWindow w : windows)
        for (unsigned seed = 0; seed < 65536; seed += w.left == own.left ? 1 : 7) {
            Random random = {seed};
            for (Segment s : random_segments(random, {10, 12, 629, 467}, w)) {
                Exact e = ExactClip(s, w);
                OutcodeClip cs = cohen_sutherland_clip(s, w);
                ParameterClip lb = liang_barsky_clip(s, w);
                ASSERT_TRUE(Near(e, cs.kept, cs.clipped)) << "Cohen-Sutherland, seed " << seed << ": " << Said(s, w);
                ASSERT_TRUE(Near(e, lb.kept, lb.clipped)) << "Liang-Barsky, seed " << seed << ": " << Said(s, w);
                ASSERT_LE(cs.tests.size(), 5u);
                ++segments;
                kept += e.kept;
            }
        }
    // Every kind of segment occurs: some kept, some rejected.
    EXPECT_GT(kept, segments / 5);
    EXPECT_LT(kept, segments * 4 / 5);
}

TEST(LineClippers, AgreeWithTheExactClipOnTheHardSegmentsAndTheCases) {
    std::vector<const NamedCase *> all;
    for (int i = 0; i < nhard_segments; ++i) all.push_back(&hard_segments[i]);
    for (int i = 0; i < nsegment_cases; ++i) all.push_back(&segment_cases[i]);
    for (const NamedCase *c : all) {
        std::vector<Segment> segments;
        char why[200];
        ASSERT_TRUE(read_segments(c->given, 639, 479, segments, why, sizeof why)) << c->name << ": " << why;
        for (Segment s : segments) {
            Exact e = ExactClip(s, c->window);
            OutcodeClip cs = cohen_sutherland_clip(s, c->window);
            ParameterClip lb = liang_barsky_clip(s, c->window);
            EXPECT_TRUE(Near(e, cs.kept, cs.clipped)) << "Cohen-Sutherland, " << c->name << ": " << Said(s, c->window);
            EXPECT_TRUE(Near(e, lb.kept, lb.clipped)) << "Liang-Barsky, " << c->name << ": " << Said(s, c->window);
        }
    }
}

TEST(CohenSutherland, OutcodesAreTopBottomRightLeftAndASideIsInside) {
    struct {
        Point p;
        const char *code;
    } cases[] = {
        {{100, 100}, "1001"}, {{300, 100}, "1000"}, {{500, 100}, "1010"}, {{100, 200}, "0001"},
        {{300, 200}, "0000"}, {{500, 200}, "0010"}, {{100, 400}, "0101"}, {{300, 400}, "0100"},
        {{500, 400}, "0110"}, {{219, 164}, "0000"}, {{419, 314}, "0000"}, {{218.999f, 200}, "0001"},
    };
    for (const auto &c : cases) EXPECT_EQ(c.code, outcode_text(outcode(c.p, own))) << c.p.x << "," << c.p.y;
}

TEST(CohenSutherland, TestsAcceptRejectOrMoveTheEndOutside) {
    // By the top left corner: the first end moves to the top side, where
    // its new outcode is 0001, then to the left side; then both are inside.
    OutcodeClip c = cohen_sutherland_clip({{150, 100}, {300, 250}}, own);
    ASSERT_EQ(3u, c.tests.size());
    EXPECT_EQ(TestMove, c.tests[0].decision);
    EXPECT_EQ(OutTop, c.tests[0].side);
    EXPECT_EQ("0001", outcode_text(c.tests[0].code));
    EXPECT_EQ(OutLeft, c.tests[1].side);
    EXPECT_EQ(TestAccept, c.tests[2].decision);
    EXPECT_TRUE(c.kept);
    EXPECT_EQ(219, c.clipped.a.x);
    EXPECT_EQ(169, c.clipped.a.y);
    // Across the window: once the first end is in, the second moves, twice.
    OutcodeClip across = cohen_sutherland_clip({{353, 145}, {550, 392}}, own);
    ASSERT_EQ(4u, across.tests.size());
    EXPECT_EQ(0, across.tests[0].end);
    EXPECT_EQ(1, across.tests[1].end);
    EXPECT_EQ(OutBottom, across.tests[1].side);
    EXPECT_EQ(OutRight, across.tests[2].side);
    EXPECT_EQ(TestAccept, across.tests[3].decision);
    // A common bit rejects at once; through a corner from outside keeps the corner.
    EXPECT_EQ(TestReject, cohen_sutherland_clip({{100, 100}, {300, 120}}, own).tests[0].decision);
    OutcodeClip corner = cohen_sutherland_clip({{169, 214}, {269, 114}}, own);
    ASSERT_TRUE(corner.kept);
    EXPECT_EQ(219, corner.clipped.a.x);
    EXPECT_EQ(164, corner.clipped.a.y);
    EXPECT_EQ(219, corner.clipped.b.x);
    EXPECT_EQ(164, corner.clipped.b.y);
}

TEST(LiangBarsky, ParametersNarrowAndParallelSidesRejectOrPass) {
    ParameterClip c = liang_barsky_clip({{100, 200}, {500, 300}}, own);
    ASSERT_TRUE(c.kept);
    ASSERT_EQ(4u, c.tests.size());
    EXPECT_EQ(Entering, c.tests[0].kind);  // left: p = -400, q = -119
    EXPECT_EQ(-400, c.tests[0].p);
    EXPECT_EQ(-119, c.tests[0].q);
    EXPECT_FLOAT_EQ(0.2975f, c.tests[0].t);
    EXPECT_EQ(Leaving, c.tests[1].kind);
    EXPECT_FLOAT_EQ(0.7975f, c.tests[3].t_leave);
    EXPECT_EQ(219, c.clipped.a.x);
    EXPECT_EQ(419, c.clipped.b.x);
    // Vertical, left of the window: p = 0, q < 0 at the left side.
    ParameterClip left = liang_barsky_clip({{100, 100}, {100, 400}}, own);
    EXPECT_FALSE(left.kept);
    ASSERT_EQ(1u, left.tests.size());
    EXPECT_EQ(ParallelOutside, left.tests[0].kind);
    // Along the top side: parallel inside, kept whole, its ends as given.
    ParameterClip along = liang_barsky_clip({{250, 164}, {350, 164}}, own);
    ASSERT_TRUE(along.kept);
    EXPECT_EQ(ParallelInside, along.tests[2].kind);
    EXPECT_EQ(250, along.clipped.a.x);
    EXPECT_EQ(350, along.clipped.b.x);
    // Passing by a corner: t_enter past t_leave rejects before the last side.
    ParameterClip by = liang_barsky_clip({{150, 200}, {260, 100}}, own);
    EXPECT_FALSE(by.kept);
    EXPECT_GT(by.tests.back().t_enter, by.tests.back().t_leave);
}

TEST(RandomSegments, EveryCycleHasEachKind) {
    for (unsigned seed : {0u, 1u, 158u, 65535u}) {
        Random random = {seed};
        std::vector<Segment> segments = random_segments(random, {10, 12, 629, 467}, own);
        ASSERT_EQ(10u, segments.size()) << seed;
        int whole = 0, none = 0, cut = 0;
        for (Segment s : segments) {
            Exact e = ExactClip(s, own);
            bool same = e.kept && e.ax == s.a.x && e.ay == s.a.y && e.bx == s.b.x && e.by == s.b.y;
            whole += same;
            none += !e.kept;
            cut += e.kept && !same;
        }
        EXPECT_EQ(2, whole) << seed;
        EXPECT_EQ(3, none) << seed;
        EXPECT_EQ(5, cut) << seed;
    }
    // A window that fills the frame leaves no room outside: only the kinds inside it.
    Random random = {3};
    EXPECT_EQ(2u, random_segments(random, {10, 12, 629, 467}, {10, 12, 629, 467}).size());
}

}  // namespace
