// The segments a line clipper's cycle clips: random ones around the window,
// or those --segments gives.
#pragma once

#include <cstddef>
#include <vector>

#include "random_polygon.h"

namespace clipdemo {

enum { MostSegments = 99 };

// Reads the segments of text, "X1,Y1 X2,Y2; X1,Y1 X2,Y2; ...", 1 to
// MostSegments of them, each coordinate from 0 to max_x or max_y. Returns
// 1, or 0 with why in why ("segment 2 \"1,2\": it needs two ends").
int read_segments(const char *text, int max_x, int max_y, std::vector<Segment> &segments, char *why,
                  size_t why_size);

// Ten random segments with whole-number ends in the frame, in a random
// order: two inside the window, two beyond one of its sides, one outside
// that passes by a corner of it, three from inside to outside and two
// across it from outside to outside. A kind the window leaves no room for
// (a window that fills the frame) is left out.
std::vector<Segment> random_segments(Random &random, FrameRect frame, ClipWindow window);

}  // namespace clipdemo
