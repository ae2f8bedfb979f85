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
#include "clipdemo.h"
#include "extended.h"

namespace clipdemo {

Point P[Capacity], Q[Capacity], C[Capacity], W[5], F[Capacity];
int Np, Nq, nx, Nw, Nf;
int16_t x1, y1, x2, y2;

namespace {

uint32_t next = 1;  // state of the generator behind random
int rounded;        // with --explain: rounding took a crossing point of this cycle off its edge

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

// With --explain=why, after an edge's line: what its decision looked at, as
// "why SIDE edge J: line=AXIS,L S=T,R,AT P=T,R,AT crossed=WHERE outside=D
// same=A,B", T an end's tested coordinate, R it rounded, AT inside, on or
// outside; WHERE none, edge, beyond-S or beyond-P; same for each added
// corner the entry it repeats, 0 for none.
void Why(const Decision *d) {
    static const char *const at[3] = {"outside", "on", "inside"};
    static const char *const where[3] = {"edge", "beyond-S", "beyond-P"};
    Point p = P[d->j], q = P[d->j + 1];
    int vert = d->k & 1;
    printf("why %s edge %d: line=%c,%.9g S=%.9g,%d,%s P=%.9g,%d,%s crossed=%s outside=%.9g same=", Side[d->k],
           d->j + 1, vert ? 'x' : 'y', d->L, vert ? p.x : p.y, d->r[0], at[d->at[0] + 1], vert ? q.x : q.y, d->r[1],
           at[d->at[1] + 1], d->crossed ? where[d->beyond] : "none", d->outside);
    for (int i = 0; i < d->n; ++i) printf("%s%d", i ? "," : "", d->same[i]);
    printf("\n");
}

std::string Explanation(const Decision *d) {
    Point p = P[d->j], q = P[d->j + 1];
    char s[256];
    int n = snprintf(s, sizeof s, "%s edge %d: %.9g,%.9g %.9g,%.9g: %s%s:", Side[d->k], d->j + 1, p.x, p.y, q.x, q.y,
                     Case[d->how], d->rounding ? " by rounding" : "");
    if (!d->n) n += snprintf(s + n, sizeof s - n, " nothing");
    for (int i = 0; i < d->n; ++i)
        n += snprintf(s + n, sizeof s - n, " %.9g,%.9g%s", d->added[i].x, d->added[i].y,
                      d->fits[i] ? "" : " (left out)");
    return s;
}

// With --explain: one edge's decision before the side's trace line; it is
// written out with that line.
void Explain(const Decision *d) {
    // The crossing point leaves the edge by rounding: crossed by it, or put
    // at the first end's other coordinate as the rounded ends have it alike.
    Point p = P[d->j], q = P[d->j + 1];
    int vert = d->k & 1;
    float pt = vert ? p.x : p.y, po = vert ? p.y : p.x, qo = vert ? q.y : q.x;
    float L = vert ? W[d->k].x : W[d->k].y;
    rounded |= d->rounding ||
               ((d->how == CaseLeaves || d->how == CaseEnters) && po != qo && Round(po) == Round(qo) && pt != L);
    printf("%s\n", Explanation(d).c_str());
    if (why) Why(d);
}

// With --explain, after the cycle's last side's trace line and before its
// picture, so that the page knows them at that picture: the true pieces of
// the polygon Q in the window, the bridges of the result P, and, where
// rounding took a crossing, both areas.
void Lesson(void) {
    std::vector<Piece> pieces;
    char why[100];
    int known = Pieces(Q, Nq, pieces, why, sizeof why);
    if (!known) {
        printf("pieces: unknown: %s\n", why);
    } else {
        printf("pieces: %d\n", (int)pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            printf("piece %d:", (int)i + 1);
            for (const Corner &c : pieces[i].c) printf(" %.9g,%.9g", c.x, c.y);
            printf(" (area %.9g)\n", pieces[i].area);
        }
    }
    std::vector<Bridge> bridges = Bridges(P, Np);
    printf("bridges:%s", bridges.empty() ? " none" : "");
    for (size_t i = 0; i < bridges.size(); ++i)
        printf("%s %.9g,%.9g %.9g,%.9g", i ? ";" : "", bridges[i].a.x, bridges[i].a.y, bridges[i].b.x, bridges[i].b.y);
    printf("\n");
    if (rounded && known) {
        double area = 0;
        for (const Piece &p : pieces) area += p.area;
        printf("area: %.9g of the result, %.9g of the true pieces\n", Area(P, Np), area);
    }
    rounded = 0;
    EndUnlessWritten();
}

// The C library's example generator, so that a seed gives the same polygons
// on every platform.
void Srand(unsigned s) { next = s; }

int Rand(void) {
    next = next * 1103515245u + 12345u;
    return next / 65536 % 32768;
}

void randomize(void) { Srand((uint16_t)time(nullptr)); }

// Formed in 64 bits, so that no n can overflow the product.
int random(int n) { return (int)((int64_t)Rand() * n / 32768); }

// A random polygon of 8 to 15 corners that straddles the window: its first
// corner above and left of the window, a chain rightward above the window's
// middle row, and one back leftward below it.
void Generate(void) {
    int i, n, h, dx, dy;
    n = random(8) + 8;
    h = n / 2;
    P[0].x = x1 + random((int)(Ext(W[0].x) - Ext(x1)));
    dx = (int)(Ext(2) * (Ext(x2) - Ext(P[0].x)) / Ext(n));
    for (i = 1; i <= h; ++i) P[i].x = (float)(Ext(P[i - 1].x) + Ext(dx));
    for (i = h + 1; i < n; ++i) P[i].x = (float)(Ext(P[i - 1].x) - Ext(dx));
    P[0].y = y1 + random((int)(Ext(W[0].y) - Ext(y1)));
    dy = (int)((Ext(W[0].y) + Ext(W[2].y)) / Ext(2));
    for (i = 1; i <= h; ++i) P[i].y = y1 + random(dy - y1);
    for (i = h + 1; i < n; ++i) P[i].y = y2 - random(y2 - dy);
    P[n] = P[0];
    Np = n + 1;
    Nq = Np;
    for (i = 0; i < Nq; ++i) Q[i] = P[i];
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

        if (Nf) {
            for (int i = 0; i < Nf; ++i) P[i] = Q[i] = F[i];
            Np = Nq = Nf;
            Sown = -1;
        } else {
            if (seeded)
                Srand((seed + k) % 65536);
            else
                randomize();
            Sown = (int)next;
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
