// The demonstration's cycle: the screen layout, the test polygon, the trace
// and the loop of cycles.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "../platform/screen/graphics.h"
#include "../platform/system/say.h"
#include "../platform/system/signals.h"
#include "../algorithms/algorithm_table.h"
#include "../inputs/random_polygon.h"
#include "clipdemo.h"

namespace clipdemo {

Point P[Capacity], Q[Capacity], C[Capacity], W[5], F[Capacity];
int Np, Nq, nx, Nw, Nf;
Segment S[MostSegments];
int Ns;
int16_t x1, y1, x2, y2;

namespace {

Random generator;  // behind random

}  // namespace

int Sown = -1;

void EndUnlessWritten(void) {
    if (fflush(stdout) == 0 && !ferror(stdout)) return;
    int error = errno;
    // A quit signal cut the write short: the program ends as it asks.
    if (int sig = quit_signal_caught()) {
        closegraph();
        exit(128 + sig);
    }
    closegraph();
    say("cannot write to standard output: %s", strerror(error));
    exit(1);
}

// The C library's example generator, so that a seed gives the same polygons
// on every platform.
void Srand(unsigned s) { generator.next = s; }

Random &Generator(void) { return generator; }

int Rand(void) { return generator.rand(); }

void randomize(void) { Srand((uint16_t)time(nullptr)); }

int random(int n) { return generator.below(n); }

void Generate(void) {
    std::vector<Point> polygon = random_polygon(generator, {x1, y1, x2, y2}, Clipping());
    Np = Nq = (int)polygon.size();
    for (int i = 0; i < Np; ++i) P[i] = Q[i] = polygon[i];
}

// The frame from the screen's size and the height of a text line.
void Frame(void) {
    x1 = 10;
    x2 = getmaxx() - 10;
    y1 = textheight("W") + 4;
    y2 = getmaxy() - 4 - textheight("W");
}

// The window of these sides, corners clockwise from the top left and closed.
void Window(int left, int top, int right, int bottom) {
    W[0].x = left;
    W[0].y = top;
    W[1].x = right;
    W[1].y = W[0].y;
    W[2].x = W[1].x;
    W[2].y = bottom;
    W[3].x = W[0].x;
    W[3].y = W[2].y;
    W[4] = W[0];
    Nw = 5;
}

// The program's own window, 200 by 150 in the middle of the screen; the sums
// are whole numbers, halved toward zero.
void Window(void) { Window((getmaxx() - 200) / 2, (getmaxy() - 150) / 2, (getmaxx() + 200) / 2, (getmaxy() + 150) / 2); }

// The sides are whole numbers, as Window sets them.
ClipWindow Clipping(void) { return {(int16_t)W[0].x, (int16_t)W[0].y, (int16_t)W[2].x, (int16_t)W[2].y}; }

void Trace(const char *name) {
    if (!trace) return;
    printf("%s:", name);
    // After a pass that kept nothing, P holds one stale entry and no corner.
    if (Np > 1)
        for (int i = 0; i < Np; ++i) printf(" %.9g,%.9g", P[i].x, P[i].y);
    printf("\n");
    EndUnlessWritten();
}

int Main(int argc, char **argv) {
    char s[97];  // the message of the window's coordinates, room for 96 characters
    int status = Options(argc, argv);
    if (status >= 0) return status;
#ifdef CLIPDEMO_CHECK
    if (checking) return Check();
#endif
#ifdef CLIPDEMO_SERVE
    if (serving) return Serve();
#endif

    if (!InitVga()) {
        clrscr();
        printf("\n Can't open VGA graphics mode!");
        return 1;
    }
    for (unsigned k = 0;; ++k) {
        Frame();
        setfillstyle(SOLID_FILL, 15);
        bar(0, 0, getmaxx(), getmaxy());
        setcolor(4);
        rectangle(x1, y1, x2, y2);
        outtextxy(x1, 2, "Cutting! Press ENTER to continue");

        // A window of one's own takes the place of the program's, also for
        // the generator, which builds the polygon around it.
        if (windowed)
            Window(bounds[0], bounds[1], bounds[2], bounds[3]);
        else
            Window();
        if (algorithm != &default_algorithm()) {
            if (!Stepped(k)) break;
            continue;
        }
        Shape({Clipping(), {x1, y1, x2, y2}, {}, {}});

        if (Nf) {
            for (int i = 0; i < Nf; ++i) P[i] = Q[i] = F[i];
            Np = Nq = Nf;
            Sown = -1;
        } else {
            if (seeded)
                Srand((seed + k) % 65536);
            else
                randomize();
            Sown = (int)generator.next;
            Generate();
        }
        Trace("polygon");

        // Rounded like the step redraws' corners: the same as truncation for
        // whole numbers, and given corners may carry fractions.
        setcolor(1);
        Draw(P, Np);
        setcolor(2);
        rectangle((int)W[0].x, (int)W[0].y, (int)W[2].x, (int)W[2].y);

        sprintf(s, "Window coordinates: from (%5.0f,%5.0f) to (%5.0f,%5.0f)", W[0].x, W[0].y, W[2].x, W[2].y);
        Message(s);
        Waiting(WaitPolygon);
        Enter();
        Zelvar2();
        Waiting(WaitLast);
        if (!Enter()) break;
    }
    closegraph();
    return 0;
}

}  // namespace clipdemo
