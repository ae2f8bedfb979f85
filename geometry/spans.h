// The pixels inside a polygon, row by row, for filling it with horizontal
// lines on a screen that has no fill of its own.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "extended.h"
#include "point.h"

namespace clipdemo {

// A row's pixels from left to right, both included.
struct Span {
    int y, left, right;
};

// The spans of the closed ring (its last entry repeats the first) on whole
// rows, by the even-odd rule: on row y, from each crossing of the line
// through the pixels' centres with an edge to the next. An edge takes the
// rows from its upper end down to before its lower end, so that a corner
// between two edges counts once and a horizontal edge not at all; the
// outline drawn over the spans covers the rows at the bottom. Crossings are
// stored as float, from extended expressions, and rounded to the nearest
// pixel, halves up, as the screen's lines round their ends.
inline std::vector<Span> spans_of(const std::vector<Point> &ring) {
    std::vector<Span> spans;
    if (ring.size() < 2) return spans;
    float top = ring[0].y, bottom = ring[0].y;
    for (Point p : ring) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    auto round = [](float v) { return (int)std::floor((double)v + 0.5); };
    std::vector<float> xs;
    for (int y = (int)std::ceil(top); y <= (int)std::floor(bottom); ++y) {
        xs.clear();
        float row = (float)y;
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            Point a = ring[i], b = ring[i + 1];
            if (a.y > b.y) std::swap(a, b);
            if (!(a.y <= row && row < b.y)) continue;
            xs.push_back((float)(Ext(a.x) + (Ext(b.x) - Ext(a.x)) * (Ext(row) - Ext(a.y)) / (Ext(b.y) - Ext(a.y))));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) spans.push_back({y, round(xs[i]), round(xs[i + 1])});
    }
    return spans;
}

}  // namespace clipdemo
