// The clipper: rounding to whole pixels, the rounded betweenness test, the
// line through two points, and the Sutherland-Hodgman passes against the
// four sides of the window.
//
// Coordinates are stored as float; every expression is evaluated in extended
// precision (Ext) from float operands and rounded to float only where it is
// stored. Round alone works in double, where its sums are exact too.
#include <cmath>
#include <cstdio>

#include "clipdemo.h"
#include "extended.h"

namespace clipdemo {

const char *const Side[4] = {"top", "right", "bottom", "left"};

// Nearest whole number, halves going up; outside -32768..32767 the whole
// number keeps its low 16 bits. That is floor(x + 1/2) taken exactly, and
// double holds x + 1/2 exactly for every float with a fraction (for the
// smallest ones the rounded sum has the same floor). Written without the x87
// unit and without branches, as the clipper rounds every end of every edge.
int16_t Round(float x) {
    double h = (double)x + 0.5;
    if (fabs(h) >= 0x1p39) return 0;  // a float this large is a multiple of 2^16
    int64_t w = (int64_t)h;           // toward zero,
    w -= w > h;                       // then down
    return (int16_t)(uint16_t)w;
}

// 1 when the rounded x lies between the rounded ends, both included.
int16_t Between(float x1, float x, float x2) {
    int32_t r = Round(x), r1 = Round(x1), r2 = Round(x2);
    return (int64_t)(r - r1) * (r - r2) <= 0;
}

// Slope and intercept of y = a*x + b through P1 and P2, the intercept fitted
// to the stored slope through P1. P1.x must differ from P2.x.
void Line(Point P1, Point P2, float *a, float *b) {
    *a = (float)((Ext(P1.y) - Ext(P2.y)) / (Ext(P1.x) - Ext(P2.x)));
    *b = (float)(Ext(P1.y) - Ext(*a) * Ext(P1.x));
}

void (*Observe)(const Decision *d);

const char *const Case[4] = {"inside", "outside", "leaves", "enters"};

namespace {

int full;  // the running pass had more entries than P can hold

// Keeps room in P for the entry that closes the list. 0 when p is left out.
int Append(Point p) {
    if (nx < Capacity - 1) {
        C[nx++] = p;
        return 1;
    }
    full = 1;
    return 0;
}

// The entry of C (from 1) that c repeats, the last one or the first, or 0.
int Repeats(Point c) {
    auto same = [&](int i) { return i >= 0 && i < nx && C[i].x == c.x && C[i].y == c.y; };
    return same(nx - 1) ? nx : same(0) ? 1 : 0;
}

// v on the window's side of the side line L, which lies before v when up;
// on the line counts as inside.
int Inside(float v, float L, int up) { return v == L || (up ? v > L : v < L); }

// v on the window's side of L and off the line.
int StrictlyInside(float v, float L, int up) { return v != L && (up ? v > L : v < L); }

// One pass: P clipped against side k (0 top, 1 right, 2 bottom, 3 left) into
// C; when observed, each edge's decision is handed to Observe. Flattened:
// Round, Between, Line and the rest inline into the loop, and the pass
// without an observer is the plain loop.
template <bool observed>
[[gnu::flatten]] void Pass(int k) {
    int vert = k & 1;                  // right and left: the side line is vertical
    int up = k == 0 || k == 3;         // top and left: inside lies at larger coordinates
    float L = vert ? W[k].x : W[k].y;  // W[0].y, W[1].x, W[2].y, W[3].x
    float a, b, o;
    nx = 0;
    full = 0;
    for (int j = 0; j < Np - 1; ++j) {
        Point p = P[j], q = P[j + 1];
        float pt = vert ? p.x : p.y, qt = vert ? q.x : q.y;  // the tested coordinates
        float po = vert ? p.y : p.x, qo = vert ? q.y : q.x;  // the other ones
        Decision d;
        auto add = [&](Point c) {
            if constexpr (observed) d.same[d.n] = Repeats(c);
            int fits = Append(c);
            if constexpr (observed) {
                d.added[d.n] = c;
                d.fits[d.n++] = fits;
            }
        };
        if constexpr (observed) {
            d = {k, j, CaseOutside, 0, 0, {}, {}, L, {Round(pt), Round(qt)}, {}, 0, 0, 0, {}};
            d.at[0] = StrictlyInside(pt, L, up) ? 1 : Inside(pt, L, up) ? 0 : -1;
            d.at[1] = StrictlyInside(qt, L, up) ? 1 : Inside(qt, L, up) ? 0 : -1;
        }
        if (!Between(pt, L, qt)) {
            if (Inside(pt, L, up) || Inside(qt, L, up)) {
                add(p);
                if constexpr (observed) d.how = CaseInside;
            }
        } else {
            if (StrictlyInside(pt, L, up)) {
                add(p);
                if constexpr (observed) d.how = CaseLeaves;
            } else if constexpr (observed) {
                d.how = CaseEnters;
            }
            // Ends of one tested coordinate lie along the side line: the formula
            // would divide by zero, so they take the shortcut too.
            if (Round(po) == Round(qo) || pt == qt) {
                o = po;
            } else {
                Line(p, q, &a, &b);
                o = vert ? (float)(Ext(a) * Ext(L) + Ext(b)) : (float)((Ext(L) - Ext(b)) / Ext(a));
            }
            add(vert ? Point{L, o} : Point{o, L});
            if constexpr (observed) {
                d.rounding = (pt < L && qt < L) || (pt > L && qt > L);
                d.crossed = 1;
                d.beyond = !d.rounding ? 0 : (pt < L ? pt >= qt : pt <= qt) ? 1 : 2;  // past the nearer end
                float lo = vert ? W[0].y : W[3].x, hi = vert ? W[2].y : W[1].x;
                d.outside = o < lo ? (float)(Ext(lo) - Ext(o)) : o > hi ? (float)(Ext(o) - Ext(hi)) : 0;
            }
        }
        if constexpr (observed) Observe(&d);
    }
    if (full)
        fprintf(stderr, "clipdemo: the %s side leaves more than %d corners; the rest is left out\n", Side[k],
                Capacity - 1);
}

}  // namespace

void Cut(int k) {
    if (Observe)
        Pass<true>(k);
    else
        Pass<false>(k);
}

// Hands the result of side k back into P, closed, and shows it.
void Re(int k) {
    Np = nx;
    for (int i = 0; i < nx; ++i) P[i] = C[i];
    P[Np] = P[0];
    ++Np;
    Trace(Side[k]);
    Waiting(WaitPolygon + 1 + k);
    Redraw();
}

// Clips P against the top, right, bottom and left sides, showing each step.
void Zelvar2(void) {
    for (int k = 0; k < 4; ++k) {
        Cut(k);
        Re(k);
    }
}

}  // namespace clipdemo
