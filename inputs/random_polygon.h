// The random test polygon of a cycle, and the generator behind it.
#pragma once

#include <cstdint>
#include <vector>

#include "../geometry/point.h"

namespace clipdemo {

// The C library's example generator, so that a seed gives the same numbers
// on every platform: 0 to 32767 a call.
struct Random {
    uint32_t next = 1;
    int rand();
    int below(int n);  // 0 to n - 1
};

// A random polygon of 8 to 15 corners, closed, that straddles the window in
// the frame: its first corner above and left of the window, a chain
// rightward above the window's middle row, and one back leftward below it.
std::vector<Point> random_polygon(Random &random, FrameRect frame, ClipWindow window);

}  // namespace clipdemo
