// The clipping demonstration's shared data and functions.
//
// Polygons are stored closed: the last entry repeats the first and the count
// includes it. Screen coordinates: x to the right, y downward, in pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../algorithms/algorithm.h"
#include "../algorithms/sutherland_hodgman/rule.h"
#include "../geometry/point.h"
#include "../inputs/segments.h"

// Inside a namespace only because the C library claims the names y1 and
// random at global scope.
namespace clipdemo {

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
extern Segment S[MostSegments];  // --segments: a line clipper's segments of every cycle
extern int Ns;                   // their count; 0 for random segments

// Frame around the drawing area; the message line lies just below it.
extern int16_t x1, y1, x2, y2;

// Command line
extern const Algorithm *algorithm;  // --algorithm's
extern int trace;        // --trace: lists on standard output; --explain as well
extern int explaining;   // --explain: each edge's decision before its side's list, the lesson after the last
extern int explain_why;  // --explain=why: after each edge's line, the numbers behind its decision
extern int seeded;       // --seed given: cycle k uses seed + k instead of the clock
extern unsigned seed;
extern int windowed;     // --window given: its left, top, right and bottom in bounds
extern int16_t bounds[4];
extern const char *checking;  // --check's command, else null
extern const char *named;     // --case's name, else null
extern int rule;              // --check-rule: RuleTextbook or RuleExact
extern int report;            // --check-report: ReportText or ReportJson
extern int ncases;            // --check-cases: the number of seeds
extern const char *serving;     // --serve's [ADDRESS:]PORT, else null
extern const char *serve_page;  // --serve-page's file, else null: the page built or installed
extern const char *serve_db;    // --serve-db's file, else null: the default one
extern int Sown;         // the seed of the cycle's random polygon; -1 for a given polygon
// Takes the command line. Returns -1 to run the demonstration (or --check),
// else the exit status.
int Options(int argc, char **argv);
// The algorithm's named cases and their lines, one a line, as --case=list
// prints them.
std::string CaseList(void);

// Cycle (screen layout, test polygon, trace)
int Main(int argc, char **argv);
void Frame(void);           // x1, y1, x2, y2 from the screen's size
void Window(void);          // W and Nw: the program's own window, in the middle of the screen
void Window(int left, int top, int right, int bottom);  // W and Nw: these sides
ClipWindow Clipping(void);  // W by its sides
void Srand(unsigned seed);  // the generator behind random: the same numbers everywhere
int Rand(void);             // 0 to 32767
void randomize(void);       // seeds from the clock
int random(int n);          // 0 to n - 1
Random &Generator(void);    // behind random, for the random segments
void Generate(void);        // a random test polygon into P and Q, around W
void Trace(const char *name);  // with --trace: "name: " and the list P on stdout
// Ends the program with status 1 when standard output has failed: a trace
// or a help that was not written is no success.
void EndUnlessWritten(void);
int Check(void);  // --check, with the frame and the window of the cycle; returns the exit status (not in a web page)
int Serve(void);  // --serve, the classroom's server until a quit signal; returns the exit status (not in a web page)

// The cycle of an algorithm that the demonstration does not draw itself,
// the line clippers' (stepped.cpp): what --polygon or --segments gives, or
// a random polygon or random segments from the cycle's seed; the first
// picture, then a picture and a key wait for each of the algorithm's steps
// (a segment each for a line clipper), and the last wait. Returns what
// that wait's Enter returns.
int Stepped(unsigned cycle);

// Explanation (explain.cpp)
void Explain(const Decision &d);  // with --explain: one edge's decision on standard output
void ExplainSide(int k);          // with --explain=why: after side k's edges, what the textbook leaves of Q
// With --explain, after the last side's trace line: the true pieces, the
// bridges and, where rounding moved a crossing, both areas.
void Lesson(void);

// Screen and keyboard
unsigned char InitVga(void);
void Message(const char *s);
// The key waits of a cycle, in order: the polygon in its window, one after
// each side (WaitPolygon + 1 + k), and the last, where Enter starts a new
// polygon and Esc ends the program. Another algorithm's cycle has one after
// each of its steps instead of each side.
enum { WaitPolygon = 0, WaitLast = WaitPolygon + 5 };
// The pictures of the cycle that clips the input, by name, for Waiting.
void Shape(const Input &input);
// Says which wait comes next, the cycle's pictures and W, to a display that
// tells its viewer; the wait after the last picture is the cycle's last.
void Waiting(int wait);
int Enter(void);
void Draw(const Point *L, int n);  // the edges of a closed list
void Redraw(void);

// Clipper: the passes of the rule (rule.h) on the shared lists
void Cut(int k);  // one pass: P against side k into C
void Back(void);  // C back into P, closed
void Re(int k);   // C back into P, closed, then the trace and the step redraw
void Zelvar2(void);  // the four passes of a cycle, top, right, bottom, left, each shown

}  // namespace clipdemo
