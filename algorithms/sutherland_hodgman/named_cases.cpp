// The named cases of Sutherland-Hodgman: polygons and windows worth showing
// in a lesson, each with a line on what it teaches. --case clips one;
// --check compares them.
#include "sutherland_hodgman.h"

namespace clipdemo {

// The program's own window, as Window() makes it on the 640 by 480 screen.
#define OWN 219, 164, 419, 314

const NamedCase named_cases[] = {
    {"u", "a U whose arms the window cuts apart: one bridge joins them",
     "250,120 290,120 290,340 350,340 350,120 390,120 390,380 250,380", {OWN}},
    {"comb", "a comb of three teeth: two bridges join the three pieces",
     "240,120 270,120 270,340 300,340 300,120 330,120 330,340 360,340 360,120 390,120 390,380 240,380", {OWN}},
    {"vertex", "a corner on a side: kept, and its next edge crosses just below",
     "260,120 419,240 260,360", {OWN}},
    {"edge", "an edge along a side: it crosses the side line at its first end",
     "180,164 380,164 380,250 180,250", {OWN}},
    {"around", "a polygon around the window: the result is the window",
     "100,100 540,100 540,400 100,400", {OWN}},
    {"outside", "wholly outside the window: the top side keeps nothing",
     "20,30 120,30 70,120", {OWN}},
    {"touching", "touching the window at one corner: a result of one point",
     "219,164 160,150 200,100", {OWN}},
    {"equal", "equal to the window: the same rectangle, its corners repeated",
     "219,164 419,164 419,314 219,314", {OWN}},
    {"rounding-edge", "an edge leaves by rounding: the result spikes past its end",
     "300,200 310,313.75 320,200", {OWN}},
    {"rounding-corner", "seed 158: rounding keeps a corner 0.63 above the window",
     "199,150 294,122 389,230 484,19 579,29 484,425 389,447 294,374 199,351", {OWN}},
    {"convex", "a convex triangle across three sides: one piece, no bridge",
     "260,110 480,240 260,370", {OWN}},
};
const int nnamed_cases = sizeof named_cases / sizeof named_cases[0];

}  // namespace clipdemo
