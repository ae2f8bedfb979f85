// The program's own Sutherland-Hodgman rule as pure functions: rounding to
// whole pixels, the rounded betweenness test, the line through two points,
// and one pass of a polygon against one side of a window, with how it
// decided each edge when asked. Nothing here reads or writes shared data.
//
// Coordinates are stored as float; every expression is evaluated in
// extended precision (Ext) from float operands and rounded to float only
// where it is stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "../../geometry/point.h"

namespace clipdemo {

// Nearest whole number, halves going up; outside -32768..32767 the whole
// number keeps its low 16 bits.
int16_t Round(float x);
// 1 when the rounded x lies between the rounded ends, both included.
int16_t Between(float x1, float x, float x2);
// Slope and intercept of y = a*x + b through P1 and P2, the intercept fitted
// to the stored slope through P1. P1.x must differ from P2.x.
void Line(Point P1, Point P2, float *a, float *b);

// The sides in the order the passes take them: 0 top, 1 right, 2 bottom, 3 left.
extern const char *const Side[4];  // "top", "right", "bottom", "left"

// The branch of the rule that decided an edge: not crossed with an end
// inside (its first end kept), not crossed and wholly outside (nothing),
// crossed from strictly inside (the first end and the crossing point),
// crossed otherwise (the crossing point alone).
enum { BranchInside, BranchOutside, BranchLeaves, BranchEnters };
extern const char *const Branch[4];  // "inside", "outside", "leaves", "enters"

// One edge's decision, as the pass made it. rounding: crossed although the
// ends' exact coordinates lie on one side of the side line, off it.
struct Decision {
    int k, j;        // side, and edge j from the polygon's entry j to j + 1
    Point ends[2];   // the edge's first end S and second end P
    int branch;      // BranchInside, BranchOutside, BranchLeaves or BranchEnters
    int rounding;
    int n;           // corners the edge added: 0 to 2
    Point added[2];  // in order
    int fits[2];     // 0 for a corner left out: the result was full
    // What the rule looked at: the side line's value; the ends' tested
    // coordinates rounded; where each end lies (1 strictly on the window's
    // side, 0 on the line, -1 beyond it); whether the line lies between
    // the rounded ends.
    float L;
    int16_t r[2];
    int at[2];
    int crossed;
    // Where the crossing point lies: 0 on the edge, 1 on its line beyond S,
    // 2 beyond P; and how far along the side line outside the window.
    int beyond;
    float outside;
    int same[2];     // each added corner: the entry of the result it repeats (from 1), or 0
};

// Whether the decision's crossing point lies off its edge by rounding:
// crossed by it, or put at the first end's other coordinate as the rounded
// ends have it alike.
bool moved_by_rounding(const Decision &d);

// One pass: the closed list polygon of n entries clipped against side k of
// window into out, open, at most room entries of it (the rest left out, and
// *full set); with decisions, each edge's decision appended to it. Returns
// the number of entries written.
int cut_side(const Point *polygon, int n, ClipWindow window, int k, Point *out, int room, bool *full,
             std::vector<Decision> *decisions);

// The four passes, top, right, bottom, left, each clipping the one before's
// result closed, each result holding at most room entries before it is
// closed. sides[k] is the result of side k closed, empty when it kept
// nothing; decisions[k] its edges' decisions when asked for.
struct Clipped {
    std::vector<Point> sides[4];
    std::vector<Decision> decisions[4];
    bool full[4];
};
Clipped clip_polygon(const std::vector<Point> &polygon, ClipWindow window, int room, bool decided);

}  // namespace clipdemo
