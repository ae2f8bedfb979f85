// The screen's points and a clipping window, as every clipper takes them.
// Screen coordinates: x to the right, y downward, in pixels. A polygon is a
// list of points stored closed: its last entry repeats the first.
#pragma once

#include <cstdint>

namespace clipdemo {

// The entries the program's polygon lists hold: at most 99 corners and the
// closing repeat of the first.
enum { Capacity = 100 };

struct Point {
    float x, y;
};

// A clipping window by the coordinates of its sides, whole numbers, left <
// right and top < bottom: the top side has the smaller y.
struct ClipWindow {
    int16_t left, top, right, bottom;
};

}  // namespace clipdemo
