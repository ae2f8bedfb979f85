// The hard polygons: where a clipper goes wrong if it goes wrong at all.
// --check gives them to a student's program after the named cases and the
// seeds, and the program's own tests cut them.
#include "sutherland_hodgman.h"

namespace clipdemo {

// Each row holds a name, what makes the case hard, the corners with the closing one left out, and
// the window as left, top, right, bottom. All share one window, so the side lines are x 219 and
// 419, y 164 and 314, and a corner's place can be read off directly. Quarter-pixel offsets sit
// close enough to a line that rounding to whole pixels can disagree with real numbers: 418.75 and
// 419.25 lie on opposite sides of 419, yet both are nearest to it. In repeated-near-top the edge
// from 300,163.75 to 364,291.75 meets the top line at x = 300 + 0.25 * 64 / 128 = 300.125.
const NamedCase hard_polygons[] = {
    {"worked", "the worked example: an edge entering at a corner on the top line",
     "200,100 300,200 250,164 200,250 120,250 120,100", {219, 164, 419, 314}},
    {"along-top-left", "edges along the top and left side lines", "219,164 300,164 300,250 219,250",
     {219, 164, 419, 314}},
    {"along-bottom-right", "edges along the bottom and right side lines", "100,314 419,314 419,400 100,400",
     {219, 164, 419, 314}},
    {"on-right", "a corner on the right line, crossings on both its edges", "319,200 419,250 519,200",
     {219, 164, 419, 314}},
    {"on-top-fraction", "a corner on the top line between neighbours with fractions",
     "250.25,100 250,164 314,292 186.25,228", {219, 164, 419, 314}},
    {"near-right", "an end within half a pixel inside the right side line", "418.75,164 350,250 300,200",
     {219, 164, 419, 314}},
    {"near-right-outside", "an end within half a pixel outside the right side line", "419.25,200 500,250 500,150",
     {219, 164, 419, 314}},
    {"crossed-by-rounding", "an edge that crosses the right side line only when its ends are rounded",
     "418.75,164 350,250 350,164", {219, 164, 419, 314}},
    {"hair-above-top", "an edge from a hair above the top line",
     "372.840332,166.285156 254.181396,0.000000186133562 450,300", {219, 164, 419, 314}},
    {"repeated-near-top", "a repeated corner a quarter pixel above the top line",
     "300,300 300,163.75 300,163.75 364,291.75", {219, 164, 419, 314}},
    {"two-on-top", "two corners on the top line", "200,164 328,164 264,292", {219, 164, 419, 314}},
    {"two-near-top", "two corners a quarter pixel above the top line", "200,163.75 328,163.75 264,291.75",
     {219, 164, 419, 314}},
    {"two-on-bottom", "two corners on the bottom line", "200,314 328,314 264,186", {219, 164, 419, 314}},
    {"vertical-on-left", "a vertical edge on the left line", "219,200 219,250 283,282", {219, 164, 419, 314}},
    {"vertical-near-right", "a vertical edge a quarter pixel right of the right line",
     "419.25,300 419.25,200 355.25,232", {219, 164, 419, 314}},
    {"repeated-collinear", "repeated and collinear corners", "250,200 250,200 300,200 350,200 300,250",
     {219, 164, 419, 314}},
    {"outside", "wholly outside the window", "100,100 150,100 120,140", {219, 164, 419, 314}},
    {"around", "around the window", "0,0 639,0 639,479 0,479", {219, 164, 419, 314}},
    {"right-of-window", "nothing left of the right line", "500,200 600,250 550,300", {219, 164, 419, 314}},
};
// Taken from the array itself, so a row added or removed changes the count with it. It has to stay
// in this file, after the rows, where the array's full size is known.
const int nhard_polygons = sizeof hard_polygons / sizeof *hard_polygons;

}  // namespace clipdemo
