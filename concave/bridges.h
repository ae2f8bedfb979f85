// The bridges of a clipped polygon: where its boundary runs along a side of
// the window and back, enclosing nothing. Sutherland-Hodgman returns one
// polygon, so the pieces of a concave polygon come out joined by them.
#pragma once

#include <vector>

#include "../geometry/point.h"

namespace clipdemo {

struct Bridge {
    Point a, b;
};

// The bridges of the closed list L of n entries: the stretches of the
// window's side lines that L's edges run along both ways as often, so that
// they enclose nothing there; each from its smaller coordinate, by side
// (top, right, bottom, left), then along the side.
std::vector<Bridge> bridges_of(const Point *L, int n, ClipWindow window);

// The area the closed list L of n entries encloses, by the shoelace formula,
// not signed.
double area_of(const Point *L, int n);

}  // namespace clipdemo
