// The clipping demonstration's shared data and functions.
//
// Polygons are stored closed: the last entry repeats the first and the count
// includes it. Screen coordinates: x to the right, y downward, in pixels.
#pragma once

#include <cstddef>
#include <cstdint>

// Inside a namespace only because the C library claims the names y1 and
// random at global scope.
namespace clipdemo {

struct Point {
    float x, y;
};

enum { Capacity = 100 };

extern Point P[Capacity];  // current polygon, closed
extern int Np;
extern Point Q[Capacity];  // polygon as generated: the ghost outline
extern int Nq;
extern Point C[Capacity];  // result of the running pass, open
extern int nx;
extern Point W[5];         // clipping window, corners clockwise from top-left
extern int Nw;
extern Point F[Capacity];  // --polygon: the corners of every cycle, closed
extern int Nf;             // their count; 0 for random polygons

// Frame around the drawing area; the message line lies just below it.
extern int16_t x1, y1, x2, y2;

// Command line
extern int trace;      // --trace: lists on standard output; --explain as well
extern int seeded;     // --seed given: cycle k uses seed + k instead of the clock
extern unsigned seed;
extern int windowed;   // --window given: its left, top, right and bottom in bounds
extern int16_t bounds[4];
extern int why;        // --explain=why: after each edge's line, the numbers behind its decision
extern int Sown;       // the seed of the cycle's random polygon; -1 for a given polygon
// Takes the command line. Returns -1 to run the demonstration, else the
// exit status.
int Options(int argc, char **argv);
// Reads the blank-separated corners "x,y" of s into F, open. Returns their
// number, or -1 with why a corner is refused in why.
int Corners(const char *s, char *why, size_t size);

// Named cases (cases.cpp), for --case and --check: polygons and windows
// worth showing, each with a line on what it teaches.
struct Example {
    const char *name;     // as --case takes it
    const char *about;    // one line: what the case shows
    const char *corners;  // as --polygon takes them
    int16_t window[4];    // left, top, right, bottom, as --window takes them
};
extern const Example Examples[];
extern const int Nexamples;

// Cycle (screen layout, test polygon, trace)
int Main(int argc, char **argv);
void Frame(void);           // x1, y1, x2, y2 from the screen's size
void Window(void);          // W and Nw: the program's own window, in the middle of the screen
void Window(int left, int top, int right, int bottom);  // W and Nw: these sides
void Srand(unsigned seed);  // the generator behind random: the same numbers everywhere
int Rand(void);             // 0 to 32767
void randomize(void);       // seeds from the clock
int random(int n);          // 0 to n - 1
void Generate(void);        // a random test polygon into P and Q, around W
void Trace(const char *name);  // with --trace: "name: " and the list P on stdout
// Ends the program with status 1 when standard output has failed: a trace
// or a help that was not written is no success.
void EndUnlessWritten(void);

// Screen and keyboard
unsigned char InitVga(void);
void Message(const char *s);
// The key waits of a cycle, in order: the polygon in its window, one after
// each side (WaitPolygon + 1 + k), and the last, where Enter starts a new
// polygon and Esc ends the program.
enum { WaitPolygon = 0, WaitLast = WaitPolygon + 5 };
// Says which wait comes next, and W, to a display that tells its viewer.
void Waiting(int wait);
int Enter(void);
void Draw(const Point *L, int n);  // the edges of a closed list
void Redraw(void);

// Clipper
extern const char *const Side[4];  // "top", "right", "bottom", "left"
int16_t Round(float x);
int16_t Between(float x1, float x, float x2);
void Line(Point P1, Point P2, float *a, float *b);
// How a pass decided one edge, by the branch of its rule that took it:
// not crossed with an end inside (its first end kept), not crossed and
// wholly outside (nothing), crossed from strictly inside (the first end and
// the crossing point), crossed otherwise (the crossing point alone).
enum { CaseInside, CaseOutside, CaseLeaves, CaseEnters };
extern const char *const Case[4];  // "inside", "outside", "leaves", "enters"
// One edge's decision, as the pass made it. rounding: crossed although the
// ends' exact coordinates lie on one side of the side line, off it.
struct Decision {
    int k, j;        // side, and edge from P[j] to P[j + 1]
    int how;         // CaseInside, CaseOutside, CaseLeaves or CaseEnters
    int rounding;
    int n;           // corners the edge added: 0 to 2
    Point added[2];  // in order
    int fits[2];     // 0 for a corner left out: C was full
    // What the rule looked at: the side line's value; the ends' tested
    // coordinates rounded; where each end lies (1 strictly on the window's
    // side, 0 on the line, -1 beyond it); whether the line lies between
    // the rounded ends.
    float L;
    int16_t r[2];
    int at[2];
    int crossed;
    // Where the crossing point lies: 0 on the edge, 1 on its line beyond S,
    // 2 beyond P; and how far along the side line outside the window.
    int beyond;
    float outside;
    int same[2];     // each added corner: the entry of C it repeats (from 1), or 0
};
// When set, Cut calls it after each edge.
extern void (*Observe)(const Decision *d);
// With --explain, Observe: one edge's decision on standard output (cycle.cpp).
void Explain(const Decision *d);
void Why(const Decision *d);  // with --explain=why, after Explain's line
void Cut(int k);  // one pass: P against side k into C
void Re(int k);   // C back into P, closed, then the step redraw
void Zelvar2(void);  // the four passes of a cycle, top, right, bottom, left, each shown

}  // namespace clipdemo
