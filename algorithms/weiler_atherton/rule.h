// Weiler-Atherton's rule as pure functions: the crossings of a simple
// polygon's outline with the window's, each entering or leaving, numbered
// along the polygon; the walks that trace the pieces, from an entering
// crossing along the polygon to a leaving one, then clockwise along the
// window's outline to the next entering one, until the piece closes; and
// the pieces themselves.
//
// One rule decides every degenerate case. The window is closed, and the
// polygon's outline is in where it runs through the window's inside, or
// along the window's outline the way that outline runs (clockwise on the
// screen, as the polygon is walked), and out everywhere else; a crossing
// is a point where it passes from out to in (entering) or from in to out
// (leaving). So touching is not crossing, an edge along a side on the
// polygon's inside is in (one the other way encloses nothing of the
// window and is out), and a corner on a side is a point of the outline
// like any other, a crossing only where the polygon passes from out to in
// or back there.
//
// Numbers: the program's own rule, WeilerAtherton<float>, stores every
// coordinate as float and evaluates every expression in extended precision
// (Ext); the textbook's form for --check, WeilerAtherton<long double>,
// stores and computes in long double. Both take the polygon's corners as
// floats, as --polygon gives them.
#pragma once

#include <vector>

#include "../../geometry/point.h"

namespace clipdemo {

template <class T>
struct Xy {
    T x, y;
};

// Where a point of the window's outline lies: on a side, between its
// corners, or at a corner; clockwise from the top left.
enum { OnTop, OnRight, OnBottom, OnLeft, AtTopLeft, AtTopRight, AtBottomRight, AtBottomLeft };
// "on the top side", ..., "at the top left corner", by place.
extern const char *const Place[8];

template <class T>
struct Crossing {
    Xy<T> at;
    int place;
    bool entering;
    int edge;    // the polygon's edge it lies on, from 1: edge J joins the given corners J and J + 1
    int corner;  // the given corner it is, from 1, or 0
    // The polygon's corners after it along the walk, up to the next crossing.
    std::vector<Xy<T>> after;
};

// A point where the polygon's outline meets the window's without crossing
// it, from outside: a corner of the polygon on the outline, the end of an
// edge along a side the other way, or where an edge passes through a
// corner of the window. A walk passes it by: it is not a corner of a
// piece.
template <class T>
struct Touch {
    Xy<T> at;
    int place;
    int edge, corner;  // as a crossing's
};

// A stretch of a walk, with every point it passes, its two crossings
// included: along the polygon from crossing `from` to the next, through
// the polygon's corners; or along the window's outline from a leaving
// crossing to an entering one, through the window's corners it takes,
// which `corners` holds again.
template <class T>
struct Stretch {
    bool window;
    int from, to;  // crossings, from 0
    std::vector<Xy<T>> points, corners;
};

template <class T>
struct Walk {
    std::vector<Stretch<T>> stretches;
    int piece;  // the piece it closes, from 0, in the pieces' order
};

// With no crossing: nothing in common, the polygon in the window (the
// polygon is the piece) or the window in the polygon (the window is).
enum { ContainsNothing, ContainsPolygon, ContainsWindow };

// The ways to walk: the algorithm, then the mistakes --check names, in the
// order it tries them.
enum {
    WalkRight,
    WalkBackwards,       // along the window counterclockwise
    WalkSwapped,         // entering and leaving taken for each other
    WalkNotClosed,       // the last stretch along the window, back to the first crossing, left out
    WalkCornersSkipped,  // along the window straight to the next crossing, its corners left out
    WalkVariants
};

template <class T>
struct WeilerAtherton {
    bool reversed;  // the polygon runs counterclockwise on the screen: walked from its last corner back
    std::vector<Crossing<T>> crossings;  // along the walk, from the walk's first corner
    std::vector<Touch<T>> touches;       // the same
    int contains;                        // with no crossing
    std::vector<Walk<T>> walks;          // in the order of their first crossings
    // Each piece closed and clockwise on the screen, from its topmost corner
    // (the leftmost of those), in the order of those corners, top to bottom
    // and left to right (two that meet there by the corners after it);
    // without corners that repeat the one before.
    std::vector<std::vector<Xy<T>>> pieces;
    std::vector<T> areas;
};

// The closed polygon (its last entry repeats the first) clipped by the
// window, the way variant says.
template <class T>
WeilerAtherton<T> weiler_atherton_clip(const std::vector<Point> &polygon, ClipWindow window, int variant = WalkRight);

extern template WeilerAtherton<float> weiler_atherton_clip(const std::vector<Point> &, ClipWindow, int);
extern template WeilerAtherton<long double> weiler_atherton_clip(const std::vector<Point> &, ClipWindow, int);

}  // namespace clipdemo
