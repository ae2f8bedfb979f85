// The true pieces of a polygon in a window, from a general polygon clipper:
// what Sutherland-Hodgman's one polygon should have been, set beside it by
// --explain.
#pragma once

#include <cstddef>
#include <vector>

#include "../geometry/point.h"

namespace clipdemo {

struct Corner {
    double x, y;
};
struct Piece {
    std::vector<Corner> c;
    double area;
};

// The closed polygon L of n entries intersected with window as separate
// polygons, each closed and clockwise on the screen, from its topmost corner
// (the leftmost of those), in the order of those corners, top to bottom and
// left to right. Returns 0 with why in why when L crosses or touches itself:
// its inside, and so its pieces, are not defined.
int true_pieces(const Point *L, int n, ClipWindow window, std::vector<Piece> &pieces, char *why, size_t why_size);

// Whether the closed polygon L of n entries crosses or touches itself, its
// repeated corners aside; a spike, an edge back along the one before,
// touches it, and so does an outline of fewer than three corners.
bool crosses_itself(const Point *L, int n);

}  // namespace clipdemo
