// What the line clippers share: their named cases and hard segments, the
// pictures and trace lines of their cycles, and --check's side of them: the
// question, reading an answer, comparing it with the algorithm's own rule
// or with its textbook form in real numbers, and naming a mistake by the
// faulty variant that gives the same answer.
#pragma once

#include <string>
#include <vector>

#include "../algorithm.h"

namespace clipdemo {

extern const NamedCase segment_cases[];  // --case's of both line clippers
extern const int nsegment_cases;
// The hard segments of --check: along a side, through a corner, of no
// length, touching at a point, vertical and horizontal, ends within a
// thousandth of a pixel of a side line.
extern const NamedCase hard_segments[];
extern const int nhard_segments;

// "segments", then "segment 1" to "segment N".
std::vector<std::string> segment_pictures(const Input &input);

// What a line clipper's picture of segment k (from 1) shows of every
// segment, given what is kept of each: those after it as given, in blue;
// those before it, what was kept solid blue and what was removed dotted
// grey; segment k's removed parts dotted red and what is kept of it
// magenta. For k 0, the first picture, every segment as given.
struct Kept {
    bool kept;
    Segment clipped;
};
std::vector<Mark> segments_marks(const std::vector<Segment> &segments, const std::vector<Kept> &kept, size_t k);

// A point as the trace writes it, "X,Y", and a segment "X1,Y1 X2,Y2".
std::string point_text(Point p);
std::string segment_text(Segment s);
// The trace line of segment k (from 1) as given, "segment K: X1,Y1 X2,Y2",
// and of what is kept of it, "clipped K: X1,Y1 X2,Y2" or "clipped K: none".
std::string given_line(int k, Segment s);
std::string clipped_line(int k, bool kept, Segment s);

// A segment clipped in real numbers, from the first end toward the second.
struct RealPoint {
    long double x, y;
};
struct RealClip {
    bool kept;
    RealPoint a, b;
};

// What --check needs of a line clipper: its own rule, to the bit, with the
// lines --explain writes of segment k (from 1); its textbook form in real
// numbers, correct (variant 0) or with the mistake of variant v (from 1),
// mistakes[v - 1] of the algorithm.
struct LineClipper {
    bool (*rule)(Segment segment, ClipWindow window, int k, Segment *clipped, std::vector<std::string> *lines);
    RealClip (*textbook)(RealPoint a, RealPoint b, ClipWindow window, int variant);
};

std::string segments_question(const Trial &trial);
Verdict segments_judge(const LineClipper &clipper, const Algorithm &algorithm, const Trial &trial, int rule,
                       const std::string &answer);
std::string segments_differs(const Verdict &verdict);
std::string segments_failed(const Verdict::Failure &failure);

}  // namespace clipdemo
