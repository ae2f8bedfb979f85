// The reference of --check's textbook rule: Sutherland-Hodgman in real
// numbers as textbooks give it, written apart from the program's own rule,
// and the faulty variants of it that students write, to name a mistake.
#pragma once

#include <string>
#include <vector>

#include "../../geometry/point.h"

namespace clipdemo {

// A corner of a reference's or a student's polygon, in real numbers, with
// the edge (from 1) of the polygon cut that added it; 0 for a student's.
struct Vertex {
    long double x, y;
    int edge;
};
typedef std::vector<Vertex> Chain;  // open: the last corner joins the first

// The ways to clip by the textbook: the correct one, then the mistakes that
// --check names, in the order it tries them.
enum {
    Correct,
    EnterOrder,       // an entering edge adds its end, then the crossing point
    NoClosingEdge,    // the edge from the last corner to the first left out
    FromOriginal,     // every side clips the original polygon
    OtherCoordinate,  // the crossing taken as for a side line of the other direction
    WrongInside,      // the inside of every side taken the wrong way
    YUpward,          // y taken to grow upward: the inside of the top and the bottom side the wrong way
    StrictInside,     // a corner on a side line taken as outside
    TopReversed,      // the inside of one side the wrong way: the top's,
    RightReversed,    // the right's,
    BottomReversed,   // the bottom's,
    LeftReversed,     // or the left's
    IntegerCrossing,  // the crossing computed in whole numbers, the division cut toward zero
    SlopeInverted,    // the crossing's slope upside down: the run over the rise
    TouchCrosses,     // an end on the side line taken as crossing it, an edge along it too (0 / 0)
    LastDropped,      // each side's last corner left out
    NotReset,         // each side's corners added to those of the side before
    OtherDirection,   // each side's corners written the other way round
    Variants
};

// The algorithm as textbooks give it: a corner on a side line lies inside;
// an edge from S to E adds E when both lie inside, the crossing point when
// it leaves, the crossing point and then E when it enters. Clips the open
// polygon p by the window, the sides in order (0 top, 1 right, 2 bottom, 3
// left), the way variant says: passes[i] is the polygon after the i-th
// pass. With explain, each pass's edges as --explain writes them, into
// explain[i].
void textbook_passes(const Chain &p, ClipWindow window, int variant, const int order[4], Chain passes[4],
                     std::vector<std::string> *explain = nullptr);

}  // namespace clipdemo
