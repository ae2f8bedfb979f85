// The corners of a line of a student's answer, "X,Y" separated by blanks,
// as --check and the web page read them for a polygon clipper.
#pragma once

#include <string>
#include <vector>

#include "../geometry/point.h"

namespace clipdemo {

// A corner as written, in real numbers and read as floats.
struct AnswerCorner {
    std::string text;
    long double x, y;
    Point single;
};

// Reads the corners of text into corners, up to one that does not read.
// Returns "" or that corner, as written.
std::string read_answer_corners(const std::string &text, std::vector<AnswerCorner> &corners);

}  // namespace clipdemo
