// Weiler-Atherton's named cases, each line saying the pieces it gives (a
// test holds them to it), and the hard polygons --check gives a student's
// program after the cases and the seeds.
#include "weiler_atherton.h"

namespace clipdemo {

// The program's own window, as Window() makes it on the 640 by 480 screen.
#define OWN 219, 164, 419, 314

// Gives each case as a name, the result in words, the corners in walking order with the first not
// repeated at the end, and the window. Since y grows downward, the first row runs clockwise on the
// screen: each arm of u is 40 wide and the window 150 high, so each piece has 6000. Direction
// decides an edge on the outline: edge runs right along the top, the clockwise way, and counts as
// in, while along-outside runs right along the bottom, against it, and counts as out.
const NamedCase weiler_atherton_cases[] = {
    {"u", "a U whose arms the window cuts apart: two pieces of 6000",
     "250,120 290,120 290,340 350,340 350,120 390,120 390,380 250,380", {OWN}},
    {"comb", "a comb of three teeth: three pieces of 4500",
     "240,120 270,120 270,340 300,340 300,120 330,120 330,340 360,340 360,120 390,120 390,380 240,380", {OWN}},
    {"vertex", "a corner on the right side, which is not a crossing: one piece, that corner one of its corners",
     "260,120 419,240 260,360", {OWN}},
    {"edge", "an edge along the top side on the polygon's inside: one piece, taking that edge",
     "180,164 380,164 380,250 180,250", {OWN}},
    {"touching", "touching the window at its top left corner, which is not a crossing: no piece",
     "219,164 160,150 200,100", {OWN}},
    {"around", "around the window: no crossing, one piece, the window itself",
     "100,100 540,100 540,400 100,400", {OWN}},
    {"outside", "wholly outside the window: no crossing, no piece", "20,30 120,30 70,120", {OWN}},
    {"inside", "wholly inside the window: no crossing, one piece, the polygon itself",
     "250,200 300,250 350,200 380,280 240,290", {OWN}},
    {"along-outside", "an edge along the bottom side from below, running the other way: it touches, no piece",
     "250,314 350,314 350,400 250,400", {OWN}},
    {"notches", "the window with a notch cut from its top and its bottom: one piece, taking its four corners",
     "100,100 300,100 300,200 320,200 320,100 540,100 540,400 320,400 320,280 300,280 300,400 100,400", {OWN}},
    {"corners", "over the window's right half: one piece, taking two corners of the window",
     "300,100 500,100 500,400 300,400", {OWN}},
    {"turning-back", "a corner on the top side where the polygon turns back in: two pieces that meet there",
     "200,100 300,200 250,164 200,250 120,250 120,100", {OWN}},
    {"backwards", "the U counterclockwise, walked from its last corner back: the same two pieces",
     "250,380 390,380 390,120 350,120 350,340 290,340 290,120 250,120", {OWN}},
};
// The count follows the rows, so adding or removing one needs no second edit. It has to stand
// where the initializer is visible, because sizeof needs the array's full size and a declaration
// without a bound would not give it.
const int nweiler_atherton_cases = sizeof weiler_atherton_cases / sizeof *weiler_atherton_cases;

// Many of these put a point exactly on a side or corner, where a comparison must come out as a
// tie. In through-corner x and y grow alike, from 150,95 by 69 to 219,164, so the edge enters by
// left and top at once and the corner itself is the crossing. In frame-open-left nothing crosses,
// and a line going right from the window's middle meets the edges at x 460 and 480: two changes,
// so the middle is outside and there is no piece. Moving a corner by even one unit can lose the
// tie a row holds.
const NamedCase weiler_atherton_hard[] = {
    {"through-corner", "an edge entering through the top left corner", "150,95 288,233 150,233", {OWN}},
    {"past-corner", "an edge touching the top left corner from outside to outside", "169,214 269,114 300,300", {OWN}},
    {"corner-on-left", "a corner on the left side between two edges outside", "219,200 300,250 219,300 150,250",
     {OWN}},
    {"corner-on-top-inside", "wholly inside, a corner on the top side", "300,164 350,250 250,250", {OWN}},
    {"turning-back-at-corner", "turning back in at the top left corner: two pieces meeting there",
     "219,164 300,250 500,250 500,50 100,50 100,400 250,400", {OWN}},
    {"along-top", "an edge along the top side on the inside, entering at a corner", "180,164 380,164 380,250 180,250",
     {OWN}},
    {"along-bottom-outside", "an edge along the bottom side from below", "250,314 350,314 350,400 250,400", {OWN}},
    {"equal", "equal to the window", "219,164 419,164 419,314 219,314", {OWN}},
    {"notched-window", "the window with a notch on its left side",
     "219,164 419,164 419,314 219,314 219,250 250,250 250,200 219,200", {OWN}},
    {"frame-open-left", "a frame around the window, open on the left: no piece",
     "160,120 480,120 480,360 160,360 160,340 460,340 460,140 160,140", {OWN}},
    {"corners-crossed", "crossing the window's corners' sides: one piece with corners of each",
     "100,314 500,314 500,100 300,250 100,100", {OWN}},
    {"diamond", "a diamond cutting every corner of the window off", "150,250 300,100 450,250 300,400", {OWN}},
    {"counterclockwise", "the comb counterclockwise",
     "240,380 390,380 390,120 360,120 360,340 330,340 330,120 300,120 300,340 270,340 270,120 240,120", {OWN}},
    {"five-teeth", "a comb of five teeth: five pieces",
     "230,100 250,100 250,340 270,340 270,100 290,100 290,340 310,340 310,100 330,100 330,340 350,340 350,100 "
     "370,100 370,340 390,340 390,100 410,100 410,400 230,400",
     {OWN}},
    {"sliver", "a sliver from a hair above the top side",
     "372.840332,166.285156 254.181396,0.000000186133562 450,300", {OWN}},
    {"near-right-outside", "a corner within half a pixel outside the right side", "419.25,200 500,250 500,150 419,175",
     {OWN}},
};
// Counted apart from the named cases, so the two tables can grow independently. The polygons of
// along-top and along-bottom-outside also stand there, as edge and along-outside, and a change to
// one copy leaves the other as it was.
const int nweiler_atherton_hard = sizeof weiler_atherton_hard / sizeof *weiler_atherton_hard;

}  // namespace clipdemo
