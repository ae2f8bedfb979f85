// Cohen-Sutherland's rule.
#include "rule.h"

#include "../../geometry/extended.h"

namespace clipdemo {

int outcode(Point p, ClipWindow w) {
    return (p.y < w.top ? OutTop : 0) | (p.y > w.bottom ? OutBottom : 0) | (p.x > w.right ? OutRight : 0) |
           (p.x < w.left ? OutLeft : 0);
}

std::string outcode_text(int code) {
    std::string s;
    for (int bit : {OutTop, OutBottom, OutRight, OutLeft}) s += code & bit ? '1' : '0';
    return s;
}

namespace {

// Where the segment from p to q meets the side line of bit: its coordinate
// across the line is the line's, taken over; the other one computed. The
// segment crosses the line (p lies beyond it, q does not), so it is not
// parallel to it.
Point Meet(Point p, Point q, int bit, ClipWindow w) {
    if (bit & (OutTop | OutBottom)) {
        float L = bit == OutTop ? w.top : w.bottom;
        return {(float)(Ext(p.x) + (Ext(q.x) - Ext(p.x)) * (Ext(L) - Ext(p.y)) / (Ext(q.y) - Ext(p.y))), L};
    }
    float L = bit == OutRight ? w.right : w.left;
    return {L, (float)(Ext(p.y) + (Ext(q.y) - Ext(p.y)) * (Ext(L) - Ext(p.x)) / (Ext(q.x) - Ext(p.x)))};
}

}  // namespace

// Each end moves at most once to a horizontal side line and once to a
// vertical one: on a line, its coordinate there is the line's own, and the
// other one, rounded to the nearest float, stays on the window's side of a
// side line that is a whole number. So the fifth test decides at the
// latest.
OutcodeClip cohen_sutherland_clip(Segment s, ClipWindow w) {
    OutcodeClip c = {false, s, {}};
    Point ends[2] = {s.a, s.b};
    for (int test = 0; test < 5; ++test) {
        OutcodeTest t = {{ends[0], ends[1]}, {outcode(ends[0], w), outcode(ends[1], w)}, TestMove, 0, 0, {}, 0};
        if (!(t.codes[0] | t.codes[1])) {
            t.decision = TestAccept;
            c.kept = true;
            c.clipped = {ends[0], ends[1]};
        } else if (t.codes[0] & t.codes[1]) {
            t.decision = TestReject;
        } else {
            t.end = t.codes[0] ? 0 : 1;
            int code = t.codes[t.end];
            for (int bit : {OutTop, OutBottom, OutRight, OutLeft})
                if (code & bit) {
                    t.side = bit;
                    break;
                }
            t.moved = Meet(ends[t.end], ends[1 - t.end], t.side, w);
            t.code = outcode(t.moved, w);
            ends[t.end] = t.moved;
        }
        c.tests.push_back(t);
        if (t.decision != TestMove) break;
    }
    return c;
}

}  // namespace clipdemo
