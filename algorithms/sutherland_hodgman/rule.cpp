// The program's Sutherland-Hodgman rule: rounding to whole pixels, the
// rounded betweenness test, the line through two points, and the pass
// against one side of the window.
#include "rule.h"

#include <algorithm>
#include <cmath>

#include "../../geometry/extended.h"

namespace clipdemo {

const char *const Side[4] = {"top", "right", "bottom", "left"};
const char *const Branch[4] = {"inside", "outside", "leaves", "enters"};

// Nearest whole number, halves going up; outside -32768..32767 the whole
// number keeps its low 16 bits. That is floor(x + 1/2) taken exactly, and
// double holds x + 1/2 exactly for every float with a fraction (for the
// smallest ones the rounded sum has the same floor). Written without the x87
// unit and without branches, as the clipper rounds every end of every edge.
// Round alone works in double, where its sums are exact too.
int16_t Round(float x) {
    double h = (double)x + 0.5;
    if (!(fabs(h) < 0x1p39)) return 0;  // a float this large is a multiple of 2^16; and NaN
    int64_t w = (int64_t)h;           // toward zero,
    w -= w > h;                       // then down
    return (int16_t)(uint16_t)w;
}

int16_t Between(float x1, float x, float x2) {
    int32_t r = Round(x), r1 = Round(x1), r2 = Round(x2);
    return (int64_t)(r - r1) * (r - r2) <= 0;
}

void Line(Point P1, Point P2, float *a, float *b) {
    *a = (float)((Ext(P1.y) - Ext(P2.y)) / (Ext(P1.x) - Ext(P2.x)));
    *b = (float)(Ext(P1.y) - Ext(*a) * Ext(P1.x));
}

bool moved_by_rounding(const Decision &d) {
    int vert = d.k & 1;
    float pt = vert ? d.ends[0].x : d.ends[0].y, po = vert ? d.ends[0].y : d.ends[0].x;
    float qo = vert ? d.ends[1].y : d.ends[1].x;
    return d.rounding ||
           ((d.branch == BranchLeaves || d.branch == BranchEnters) && po != qo && Round(po) == Round(qo) && pt != d.L);
}

namespace {

// v on the window's side of the side line L, which lies before v when up;
// on the line counts as inside.
int Inside(float v, float L, int up) { return v == L || (up ? v > L : v < L); }

// v on the window's side of L and off the line.
int StrictlyInside(float v, float L, int up) { return v != L && (up ? v > L : v < L); }

// The pass, flattened: Round, Between, Line and the rest inline into the
// loop, and the pass without decisions is the plain loop.
template <bool decided>
[[gnu::flatten]] int Pass(const Point *P, int Np, ClipWindow w, int k, Point *C, int room, bool *full,
                          std::vector<Decision> *decisions) {
    int vert = k & 1;         // right and left: the side line is vertical
    int up = k == 0 || k == 3;  // top and left: inside lies at larger coordinates
    const int16_t sides[4] = {w.top, w.right, w.bottom, w.left};
    float L = sides[k];
    float a, b, o;
    int nx = 0;
    *full = false;
    // Keeps room for the entry that closes the list. 0 when p is left out.
    auto append = [&](Point p) {
        if (nx < room) {
            C[nx++] = p;
            return 1;
        }
        *full = true;
        return 0;
    };
    // The entry of C (from 1) that c repeats, the last one or the first, or 0.
    auto repeats = [&](Point c) {
        auto same = [&](int i) { return i >= 0 && i < nx && C[i].x == c.x && C[i].y == c.y; };
        return same(nx - 1) ? nx : same(0) ? 1 : 0;
    };
    for (int j = 0; j < Np - 1; ++j) {
        Point p = P[j], q = P[j + 1];
        float pt = vert ? p.x : p.y, qt = vert ? q.x : q.y;  // the tested coordinates
        float po = vert ? p.y : p.x, qo = vert ? q.y : q.x;  // the other ones
        Decision d;
        auto add = [&](Point c) {
            if constexpr (decided) d.same[d.n] = repeats(c);
            int fits = append(c);
            if constexpr (decided) {
                d.added[d.n] = c;
                d.fits[d.n++] = fits;
            }
        };
        if constexpr (decided) {
            d = {k, j, {p, q}, BranchOutside, 0, 0, {}, {}, L, {Round(pt), Round(qt)}, {}, 0, 0, 0, {}};
            d.at[0] = StrictlyInside(pt, L, up) ? 1 : Inside(pt, L, up) ? 0 : -1;
            d.at[1] = StrictlyInside(qt, L, up) ? 1 : Inside(qt, L, up) ? 0 : -1;
        }
        if (!Between(pt, L, qt)) {
            if (Inside(pt, L, up) || Inside(qt, L, up)) {
                add(p);
                if constexpr (decided) d.branch = BranchInside;
            }
        } else {
            if (StrictlyInside(pt, L, up)) {
                add(p);
                if constexpr (decided) d.branch = BranchLeaves;
            } else if constexpr (decided) {
                d.branch = BranchEnters;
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
            if constexpr (decided) {
                d.rounding = (pt < L && qt < L) || (pt > L && qt > L);
                d.crossed = 1;
                d.beyond = !d.rounding ? 0 : (pt < L ? pt >= qt : pt <= qt) ? 1 : 2;  // past the nearer end
                float lo = vert ? w.top : w.left, hi = vert ? w.bottom : w.right;
                d.outside = o < lo ? (float)(Ext(lo) - Ext(o)) : o > hi ? (float)(Ext(o) - Ext(hi)) : 0;
            }
        }
        if constexpr (decided) decisions->push_back(d);
    }
    return nx;
}

}  // namespace

int cut_side(const Point *polygon, int n, ClipWindow window, int k, Point *out, int room, bool *full,
             std::vector<Decision> *decisions) {
    if (decisions) return Pass<true>(polygon, n, window, k, out, room, full, decisions);
    return Pass<false>(polygon, n, window, k, out, room, full, nullptr);
}

Clipped clip_polygon(const std::vector<Point> &polygon, ClipWindow window, int room, bool decided) {
    Clipped c;
    std::vector<Point> in = polygon, out;
    for (int k = 0; k < 4; ++k) {
        // An edge adds at most two entries: below room, nothing is left out.
        out.resize(std::min<size_t>(room, 2 * in.size()));
        int n = cut_side(in.data(), (int)in.size(), window, k, out.data(), (int)out.size(), &c.full[k],
                         decided ? &c.decisions[k] : nullptr);
        out.resize(n);
        if (n) out.push_back(out[0]);
        c.sides[k] = out;
        in = out;
    }
    return c;
}

}  // namespace clipdemo
