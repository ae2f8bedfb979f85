// The screen's points, segments and a clipping window, and what a cycle
// clips, as every clipper takes them.
// Screen coordinates: x to the right, y downward, in pixels. A polygon is a
// list of points stored closed: its last entry repeats the first.
#pragma once

#include <cstdint>
#include <vector>

namespace clipdemo {

// The entries the program's polygon lists hold: at most 99 corners and the
// closing repeat of the first.
enum { Capacity = 100 };

struct Point {
    float x, y;
};

// A line segment from its first end to its second.
struct Segment {
    Point a, b;
};

// A clipping window by the coordinates of its sides, whole numbers, left <
// right and top < bottom: the top side has the smaller y.
struct ClipWindow {
    int16_t left, top, right, bottom;
};

// The frame around the drawing area: its left, top, right and bottom.
struct FrameRect {
    int16_t x1, y1, x2, y2;
};

// What a cycle clips: a polygon or segments, in a window, drawn in the
// frame's drawing area.
struct Input {
    ClipWindow window;
    FrameRect frame;
    std::vector<Point> polygon;     // a polygon clipper's, closed
    std::vector<Segment> segments;  // a line clipper's
};

}  // namespace clipdemo
