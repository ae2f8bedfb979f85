// The interface every algorithm implements: its names and reference, the
// shape of its cycle, its named cases, its steps for a polygon in a window,
// and what --check needs of it: the question a student's program reads, the
// judge of its answer and the mistakes the judge names.
//
// Adding an algorithm: its room algorithms/NAME/, defining an Algorithm;
// one row in the table in algorithms/algorithm_table.cpp; its files in
// algorithms/CMakeLists.txt. --algorithm, --algorithm=list, --case and
// --check follow from the row.
#pragma once

#include <string>
#include <vector>

#include "../geometry/point.h"
#include "verdict.h"

namespace clipdemo {

// A polygon and window worth showing, with a line on what it teaches.
struct NamedCase {
    const char *name;     // as --case takes it
    const char *about;    // one line: what the case shows
    const char *corners;  // as --polygon takes them
    ClipWindow window;     // as --window takes it
};

// A mistake students make that the judge names when a faulty variant of
// the reference gives the student's answer.
struct Mistake {
    const char *name;   // as the JSON report and the web page name it
    const char *short_name;  // in the one-line list of further failing cases
};

// One picture of a cycle as the algorithm makes it: its name, the polygon
// after it (closed; empty when nothing is left) and the lines --explain
// writes before its trace line, each decision's line and its why line.
struct Step {
    const char *name;
    std::vector<Point> polygon;
    std::vector<std::string> lines;
};

struct Algorithm {
    const char *name;       // as --algorithm takes it
    const char *title;      // for a reader: "Sutherland-Hodgman"
    const char *about;      // its line of --algorithm=list
    const char *reference;  // where it was published
    // The names of a cycle's pictures in order, the first the polygon as
    // given; the trace lines and the key waits name them.
    const char *const *pictures;
    int npictures;
    const NamedCase *cases;  // --case's, in the order --case=list lists them
    int ncases;
    const NamedCase *hard;  // what --check gives after the cases and the seeds
    int nhard;
    const Mistake *mistakes;
    int nmistakes;
    // The pictures after the first for a closed polygon in a window.
    std::vector<Step> (*steps)(const std::vector<Point> &polygon, ClipWindow window);
    // The lines a student's program reads for a trial.
    std::string (*question)(const Trial &trial);
    // A student's answer, the text of its standard output, by the rule.
    Verdict (*judge)(const Trial &trial, int rule, const std::string &answer);
    // The sentence that names a verdict's mistake to the student.
    std::string (*said)(const Verdict &verdict);
};

}  // namespace clipdemo
