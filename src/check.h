// Checking a student's clipper: the textbook reference and its faulty
// variants (textbook.cpp), the hard polygons (hard.cpp), the comparison of
// an answer and its report (compare.cpp) and --check, which runs the
// student's program over the cases (check.cpp).
#pragma once

#include <string>
#include <vector>

#include "clipdemo.h"

namespace clipdemo {

// A corner of a reference's or a student's polygon, in real numbers, with
// the edge (from 1) of the polygon cut that added it; 0 for a student's.
struct Vertex {
    long double x, y;
    int edge;
};
typedef std::vector<Vertex> Chain;  // open: the last corner joins the first

// The ways to clip by the textbook: the correct one, then the mistakes that
// --check names, in the order it tries them.
enum {
    Correct,
    EnterOrder,       // an entering edge adds its end, then the crossing point
    NoClosingEdge,    // the edge from the last corner to the first left out
    FromOriginal,     // every side clips the original polygon
    OtherCoordinate,  // the crossing taken as for a side line of the other direction
    WrongInside,      // the inside of every side taken the wrong way
    Variants
};
// One sentence each, for the report: what the student's program does.
extern const char *const Mistake[Variants];

// The Sutherland-Hodgman algorithm as textbooks give it, in real numbers
// (long double), written apart from the program's rule: a corner on a side
// line lies inside; an edge from S to E adds E when both lie inside, the
// crossing point when it leaves, the crossing point and then E when it
// enters. Clips the open polygon p by the window (left, top, right, bottom),
// the sides in order (0 top, 1 right, 2 bottom, 3 left), the way variant
// says: passes[i] is the polygon after the i-th pass. With explain, each
// pass's edges as --explain writes them, into explain[i].
void Textbook(const Chain &p, const int16_t window[4], int variant, const int order[4], Chain passes[4],
              std::vector<std::string> *explain = nullptr);

// The hard polygons of the program's tests, in the program's own window:
// corners on and within half a pixel of the side lines, edges along them,
// vertical and horizontal edges, repeated corners.
extern const Example Hard[];
extern const int Nhard;

// How an answer is compared: with the textbook's reference within 0.01, or
// with this program's own rule to the bit.
enum { RuleTextbook, RuleExact };

// One case of a check: the polygon closed, as --trace writes it.
struct Trial {
    std::string name;  // "case u", "seed 5", "hard polygon worked", "the polygon"
    int16_t window[4];
    std::vector<Point> polygon;
};

// The two lines a student's program is given for a case.
std::string Question(const Trial &t);

// What a case came to: whether the answer agrees; a line for the list of
// further failing cases; the full report of its first difference.
struct Verdict {
    int agrees;
    std::string line, report;
};
// Compares a student's answer, the text of its standard output, with the
// rule's reference for the case.
Verdict Judge(const Trial &t, int rule, const std::string &answer);
// A case whose program failed for this reason (one line).
Verdict Failed(const Trial &t, const std::string &reason, const std::string &answer);

// --check: runs its command once per case (only the polygon of --polygon
// or --case when given), says the first difference and the
// further failing cases on standard output. Returns the exit status.
extern const char *checking;  // --check's command, else null
extern int rule;              // --check-rule
extern int ncases;            // --check-cases: the number of seeds
int Check(void);

}  // namespace clipdemo
