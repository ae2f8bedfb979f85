// Liang-Barsky's rule as pure functions: the segment from A to B as
// A + t (B - A), 0 <= t <= 1, and each side of the window as p t <= q; the
// sides where the segment enters raise t_enter, those where it leaves
// lower t_leave, and what is left from t_enter to t_leave is kept.
//
// The window is closed: a point on a side is inside, and a segment that
// meets the window in one point is clipped to it. Values are stored as
// float and every expression is evaluated in extended precision.
#pragma once

#include <vector>

#include "../../geometry/point.h"

namespace clipdemo {

// The sides in the order the rule takes them.
enum { BoundaryLeft, BoundaryRight, BoundaryTop, BoundaryBottom };
extern const char *const Boundary[4];  // "left", "right", "top", "bottom"

// One side's test: p and q, and what they made of it: entering or leaving
// at t = q / p, or parallel to the side (p = 0), inside it or outside
// (q < 0); t_enter and t_leave after it.
enum { Entering, Leaving, ParallelInside, ParallelOutside };
struct BoundaryTest {
    int side;
    float p, q, t;  // t when not parallel
    int kind;
    float t_enter, t_leave;
};

// The boundaries tested, in order, stop at the first that rejects the
// segment: parallel outside, or t_enter past t_leave.
struct ParameterClip {
    bool kept;
    Segment clipped;  // from A + t_enter (B - A) to A + t_leave (B - A), when kept
    std::vector<BoundaryTest> tests;
};
ParameterClip liang_barsky_clip(Segment segment, ClipWindow window);

}  // namespace clipdemo
