// The reference of --check's textbook rule: Sutherland-Hodgman in real
// numbers as textbooks give it, apart from the program's own rule, and the
// faulty variants of it that students write, to name a student's mistake.
#include <cstdio>

#include "check.h"

namespace clipdemo {

const char *const Mistake[Variants] = {
    "",
    "When an edge enters the window, your program adds the edge's end before the crossing point: the crossing "
    "point comes first.",
    "Your program leaves out the closing edge, from the last corner back to the first: a polygon's last corner "
    "joins its first.",
    "Every side of your program clips the original polygon: each side clips what the side before it left.",
    "Your program computes the crossing point with the other coordinate, as for a side line of the other "
    "direction: a horizontal side line fixes y and the crossing's x comes from the edge's slope, a vertical one "
    "the other way round.",
    "Your program takes the inside of every side the wrong way: the window lies below the top side, left of the "
    "right side, above the bottom side and right of the left side.",
};

namespace {

const char *const names[4] = {"top", "right", "bottom", "left"};
const char *const cases[4] = {"inside", "outside", "leaves", "enters"};

std::string Text(long double v) {
    char s[32];
    snprintf(s, sizeof s, "%.9Lg", v);
    return s;
}

std::string Text(const Vertex &v) { return Text(v.x) + "," + Text(v.y); }

// One pass of the textbook's algorithm against side k, the way variant says.
Chain Pass(const Chain &p, int k, const int16_t window[4], int variant, std::vector<std::string> *explain) {
    int vert = k & 1;                                // right and left: the side line x = L
    int up = k == 0 || k == 3;                       // top and left: inside at larger coordinates
    long double L = window[(k + 1) % 4];             // top, right, bottom, left of the window
    if (variant == WrongInside) up = !up;
    auto t = [&](const Vertex &v) { return vert ? v.x : v.y; };  // the coordinate across the side line
    auto inside = [&](const Vertex &v) { return up ? t(v) >= L : t(v) <= L; };
    // Where the edge's line meets the side line.
    auto crossing = [&](const Vertex &s, const Vertex &e, int edge) {
        int v = variant == OtherCoordinate ? !vert : vert;
        if (v) return Vertex{L, s.y + (L - s.x) * (e.y - s.y) / (e.x - s.x), edge};
        return Vertex{s.x + (L - s.y) * (e.x - s.x) / (e.y - s.y), L, edge};
    };
    Chain out;
    size_t n = p.size(), edges = variant == NoClosingEdge && n ? n - 1 : n;
    for (size_t j = 0; j < edges; ++j) {
        const Vertex &s = p[j], &e = p[(j + 1) % n];
        int edge = (int)j + 1;
        size_t before = out.size();
        int how;
        if (inside(s) && inside(e)) {
            how = 0;
            out.push_back({e.x, e.y, edge});
        } else if (inside(s)) {
            how = 2;
            out.push_back(crossing(s, e, edge));
        } else if (inside(e)) {
            how = 3;
            Vertex i = crossing(s, e, edge);
            if (variant == EnterOrder) {
                out.push_back({e.x, e.y, edge});
                out.push_back(i);
            } else {
                out.push_back(i);
                out.push_back({e.x, e.y, edge});
            }
        } else {
            how = 1;
        }
        if (explain) {
            std::string line = std::string(names[k]) + " edge " + std::to_string(edge) + ": " + Text(s) + " " +
                               Text(e) + ": " + cases[how] + ":";
            if (out.size() == before) line += " nothing";
            for (size_t i = before; i < out.size(); ++i) line += " " + Text(out[i]);
            explain->push_back(line);
        }
    }
    return out;
}

}  // namespace

void Textbook(const Chain &p, const int16_t window[4], int variant, const int order[4], Chain passes[4],
              std::vector<std::string> *explain) {
    Chain cut = p;
    for (int i = 0; i < 4; ++i) {
        passes[i] = Pass(variant == FromOriginal ? p : cut, order[i], window, variant, explain ? &explain[i] : nullptr);
        cut = passes[i];
    }
}

}  // namespace clipdemo
