// Reading the corners of a polygon as --polygon and the named cases give
// them: blank-separated "X,Y", decimal numbers on the screen.
#pragma once

#include <cstddef>
#include <vector>

#include "../geometry/point.h"

namespace clipdemo {

// Reads the corners of text into corners, open: at most most of them, each
// coordinate from 0 to max_x or max_y. Returns 1, or 0 with why a corner is
// refused in why ("corner 3 \"1,x\": y is not a decimal number").
int read_corners(const char *text, int most, int max_x, int max_y, std::vector<Point> &corners, char *why,
                 size_t why_size);

}  // namespace clipdemo
