// The interface every algorithm implements: its names and reference, what
// it clips, the pictures of its cycle, its named cases, its steps for an
// input with their lines and pictures, and what --check needs of it: the
// question a student's program reads, the judge of its answer, the
// mistakes the judge names and the words of its verdicts.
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

// What an algorithm clips.
enum { ClipsPolygon, ClipsSegments };

// A polygon or segments and a window worth showing, with a line on what
// it teaches.
struct NamedCase {
    const char *name;   // as --case takes it
    const char *about;  // one line: what the case shows
    const char *given;  // what it clips, as --polygon takes it, or --segments for a line clipper
    ClipWindow window;  // as --window takes it
};

// A mistake students make that the judge names when a faulty variant of
// the reference gives the student's answer.
struct Mistake {
    const char *name;        // as the JSON report and the web page name it
    const char *short_name;  // in the one-line list of further failing cases
};

// What a picture shows over the drawing area, besides the window, in the
// screen's palette: a solid or a dotted line from a to b, a text with its
// top left corner at a, or a polygon filled, its corners closed.
struct Mark {
    enum { Solid, Dotted, Text, Filled } kind;
    int colour;
    Point a, b;
    std::string text;
    std::vector<Point> corners = {};
};

// One picture of a cycle as the algorithm makes it: its name, the lines
// --explain writes for it (its decisions, each with its why line where the
// algorithm has one, which begins "why "), its trace lines, and for an
// algorithm that the demonstration does not draw itself, what the picture
// shows and its message.
struct Step {
    std::string name;
    std::vector<std::string> lines;
    std::vector<std::string> trace;
    std::vector<Mark> marks;
    std::string message;
};

struct Algorithm {
    const char *name;       // as --algorithm takes it
    const char *title;      // for a reader: "Sutherland-Hodgman"
    const char *about;      // its line of --algorithm=list
    const char *reference;  // where it was published
    int clips;              // ClipsPolygon or ClipsSegments
    const NamedCase *cases;  // --case's, in the order --case=list lists them
    int ncases;
    const NamedCase *hard;  // what --check gives after the cases and the seeds
    int nhard;
    // A verdict's first difference is of a corner ("corner", "end"), and
    // its reference's lines around it are of its edges ("edges around it",
    // "steps").
    const char *corner;
    const char *around;
    const Mistake *mistakes;
    int nmistakes;
    // A cycle's pictures for the input, the first the input as given, the
    // rest its steps.
    std::vector<std::string> (*pictures)(const Input &input);
    std::vector<Step> (*steps)(const Input &input);
    // The lines a student's program reads for a trial.
    std::string (*question)(const Trial &trial);
    // A student's answer, the text of its standard output, by the rule.
    Verdict (*judge)(const Trial &trial, int rule, const std::string &answer);
    // A verdict's words: what differs ("the top side differs"), why an
    // answer could not be compared ("wrote two top lines"), and the
    // sentence that names its mistake to the student.
    std::string (*differs)(const Verdict &verdict);
    std::string (*failed)(const Verdict::Failure &failure);
    std::string (*said)(const Verdict &verdict);
    // Whether it needs a simple polygon: the command line refuses one that
    // crosses or touches itself.
    bool simple = false;
};

}  // namespace clipdemo
