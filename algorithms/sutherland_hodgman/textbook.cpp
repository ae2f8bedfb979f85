// The textbook's Sutherland-Hodgman in real numbers, and its faulty variants.
#include "textbook.h"

#include <algorithm>
#include <cstdio>

#include "rule.h"

namespace clipdemo {

namespace {

std::string Text(long double v) {
    char s[32];
    snprintf(s, sizeof s, "%.9Lg", v);
    return s;
}

std::string Text(const Vertex &v) { return Text(v.x) + "," + Text(v.y); }

// One pass of the textbook's algorithm against side k, the way variant says.
Chain Pass(const Chain &p, int k, ClipWindow window, int variant, std::vector<std::string> *explain) {
    int vert = k & 1;                                // right and left: the side line x = L
    int up = k == 0 || k == 3;                       // top and left: inside at larger coordinates
    const int16_t sides[4] = {window.top, window.right, window.bottom, window.left};
    long double L = sides[k];
    if (variant == WrongInside || (variant == YUpward && !vert) || variant == TopReversed + k) up = !up;
    auto t = [&](const Vertex &v) { return vert ? v.x : v.y; };  // the coordinate across the side line
    auto inside = [&](const Vertex &v) {
        if (variant == StrictInside) return up ? t(v) > L : t(v) < L;
        return up ? t(v) >= L : t(v) <= L;
    };
    // Where the edge's line meets the side line: s + (L - s's) times the
    // other coordinate's change over this one's.
    auto crossing = [&](const Vertex &s, const Vertex &e, int edge) {
        int v = variant == OtherCoordinate ? !vert : vert;
        auto across = [&](long double a0, long double a1, long double b0, long double b1) {
            if (variant == SlopeInverted) return b0 + (L - a0) * (a1 - a0) / (b1 - b0);
            if (variant == IntegerCrossing) {
                long long a = (long long)a0, change = (long long)(L - a0) * ((long long)b1 - (long long)b0),
                          run = (long long)a1 - a;
                return (long double)((long long)b0 + (run ? change / run : 0));
            }
            return b0 + (L - a0) * (b1 - b0) / (a1 - a0);
        };
        if (v) return Vertex{L, across(s.x, e.x, s.y, e.y), edge};
        return Vertex{across(s.y, e.y, s.x, e.x), L, edge};
    };
    Chain out;
    size_t n = p.size(), edges = variant == NoClosingEdge && n ? n - 1 : n;
    for (size_t j = 0; j < edges; ++j) {
        const Vertex &s = p[j], &e = p[(j + 1) % n];
        int edge = (int)j + 1;
        size_t before = out.size();
        int branch;
        // Taking a touch as crossing: the ends not strictly apart.
        if (variant == TouchCrosses && (t(s) - L) * (t(e) - L) <= 0) {
            branch = inside(e) ? BranchEnters : BranchLeaves;
            out.push_back(crossing(s, e, edge));
            if (inside(e)) out.push_back({e.x, e.y, edge});
        } else if (inside(s) && inside(e)) {
            branch = BranchInside;
            out.push_back({e.x, e.y, edge});
        } else if (inside(s)) {
            branch = BranchLeaves;
            out.push_back(crossing(s, e, edge));
        } else if (inside(e)) {
            branch = BranchEnters;
            Vertex i = crossing(s, e, edge);
            if (variant == EnterOrder) {
                out.push_back({e.x, e.y, edge});
                out.push_back(i);
            } else {
                out.push_back(i);
                out.push_back({e.x, e.y, edge});
            }
        } else {
            branch = BranchOutside;
        }
        if (explain) {
            std::string line = std::string(Side[k]) + " edge " + std::to_string(edge) + ": " + Text(s) + " " +
                               Text(e) + ": " + Branch[branch] + ":";
            if (out.size() == before) line += " nothing";
            for (size_t i = before; i < out.size(); ++i) line += " " + Text(out[i]);
            explain->push_back(line);
        }
    }
    return out;
}

}  // namespace

void textbook_passes(const Chain &p, ClipWindow window, int variant, const int order[4], Chain passes[4],
                     std::vector<std::string> *explain) {
    Chain cut = p;
    for (int i = 0; i < 4; ++i) {
        Chain made = Pass(variant == FromOriginal ? p : cut, order[i], window, variant, explain ? &explain[i] : nullptr);
        if (variant == LastDropped && !made.empty()) made.pop_back();
        // The list kept from the side before, the new corners after them.
        if (variant == NotReset) made.insert(made.begin(), cut.begin(), i ? cut.end() : cut.begin());
        cut = made;
        passes[i] = made;
        if (variant == OtherDirection) std::reverse(passes[i].begin(), passes[i].end());
    }
}

}  // namespace clipdemo
