// Cohen-Sutherland's rule as pure functions: the four-bit outcode of a
// point, and a segment clipped by testing its ends' outcodes and moving an
// end outside to the side its outcode names, until both lie inside (the
// segment is accepted) or both lie beyond one side (it is rejected).
//
// The window is closed: a point on a side is inside. Coordinates are
// stored as float and every expression is evaluated in extended precision.
#pragma once

#include <string>
#include <vector>

#include "../../geometry/point.h"

namespace clipdemo {

// The bits of an outcode, written in the order top, bottom, right, left.
enum { OutTop = 8, OutBottom = 4, OutRight = 2, OutLeft = 1 };
int outcode(Point p, ClipWindow window);
std::string outcode_text(int code);  // "1001"

// One test of a segment's ends and what it decided: accept (both 0000),
// reject (a bit in common), or move the end outside (the first end, when
// both are) to the side line of the first of its bits in the order top,
// bottom, right, left.
enum { TestAccept, TestReject, TestMove };
struct OutcodeTest {
    Segment ends;  // as tested
    int codes[2];
    int decision;  // TestAccept, TestReject or TestMove
    int end;       // TestMove: the end moved, 0 or 1
    int side;      // TestMove: the bit of the side line it is moved to
    Point moved;   // TestMove: where it lands
    int code;      // TestMove: its outcode there
};

struct OutcodeClip {
    bool kept;
    Segment clipped;  // from the first end toward the second, when kept
    std::vector<OutcodeTest> tests;
};
OutcodeClip cohen_sutherland_clip(Segment segment, ClipWindow window);

}  // namespace clipdemo
