// The demonstration driver: command line, screen layout and the cycle.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "../platform/graphics.h"
#include "../platform/platform.h"
#include "clipdemo.h"
#include "extended.h"

namespace clipdemo {

Point P[Capacity], Q[Capacity], C[Capacity], W[5];
int Np, Nq, nx, Nw;
int16_t x1, y1, x2, y2;

namespace {

uint32_t next = 1;  // state of the generator behind random
int trace;          // --trace: lists on standard output
int seeded;         // --seed given: cycle k uses seed + k instead of the clock
unsigned seed;
Point F[Capacity];  // --polygon: the corners of every cycle, closed
int Nf;             // their count; 0 for random polygons

const char usage[] =
    "usage: clipdemo [OPTION]...\n"
    "Shows how the Sutherland-Hodgman algorithm clips a random polygon against a\n"
    "window, one side at a time. Enter goes on; Esc at the end of a cycle quits.\n"
    "\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "  --seed=N         random polygons from seed N (0 to 65535), then N+1, N+2, ...\n"
    "                   in the following cycles, instead of from the clock\n"
    "  --polygon=\"X,Y X,Y ...\"\n"
    "                   clip these corners (3 to 99, 0<=X<=639, 0<=Y<=479, decimal)\n"
    "                   in every cycle instead of a random polygon; the last corner\n"
    "                   joins the first\n"
    "  --trace          write each cycle's polygon and the result of every side's\n"
    "                   cut to standard output, as lines of X,Y corners\n";

// 0 when s to end is a decimal number from 0 to max, stored into *v; else
// why it is refused. The range is judged on the digits, so that no rounding
// lets 479.00001 or -0.001 in.
const char *Coordinate(const char *s, const char *end, int max, float *v) {
    const char *c = s;
    int minus = 0, digits = 0, point = 0, fraction = 0;
    long whole = 0;
    if (c < end && (*c == '+' || *c == '-')) minus = *c++ == '-';
    for (; c < end; ++c) {
        if (*c == '.' && !point) {
            point = 1;
        } else if (isdigit((unsigned char)*c)) {
            ++digits;
            if (point)
                fraction |= *c != '0';
            else if (whole <= max)
                whole = whole * 10 + (*c - '0');
        } else {
            return "is not a decimal number";
        }
    }
    if (!digits) return "is not a decimal number";
    if (minus ? whole || fraction : whole > max || (whole == max && fraction)) {
        static char why[32];
        snprintf(why, sizeof why, "lies outside 0 to %d", max);
        return why;
    }
    *v = minus ? 0 : strtof(s, nullptr);  // strtof stops at end, where no digit follows
    return nullptr;
}

// Takes the corners of --polygon into F, closed. Returns 1, or 0 after
// saying on stderr which corner is refused and why.
int Corners(const char *s) {
    const char *blanks = " \t\n\r\v\f";
    int n = 0;
    for (;;) {
        s += strspn(s, blanks);
        if (!*s) break;
        const char *end = s + strcspn(s, blanks);
        int len = (int)(end - s);
        const char *comma = (const char *)memchr(s, ',', len);
        const char *part = "", *why = nullptr;
        if (n == Capacity - 1)
            why = "more than 99 corners";
        else if (!comma)
            why = "not of the form x,y";
        else if ((why = Coordinate(s, comma, getmaxx(), &F[n].x)))
            part = "x ";
        else if ((why = Coordinate(comma + 1, end, getmaxy(), &F[n].y)))
            part = "y ";
        if (why) {
            fprintf(stderr, "clipdemo: --polygon corner %d \"%.*s\": %s%s (see --help)\n", n + 1, len, s, part, why);
            return 0;
        }
        ++n;
        s = end;
    }
    if (n < 3) {
        fprintf(stderr, "clipdemo: --polygon has %d corner%s; it needs 3 to 99 (see --help)\n", n, n == 1 ? "" : "s");
        return 0;
    }
    F[n] = F[0];
    Nf = n + 1;
    return 1;
}

// Returns -1 to run the demonstration, else the exit status.
int Options(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (!strcmp(arg, "--help")) {
            printf("%s%s", usage, platform_usage);
            return 0;
        }
        if (!strcmp(arg, "--version")) {
            printf("clipdemo " CLIPDEMO_VERSION " (%s)\n", Arithmetic);
            return 0;
        }
        if (!strncmp(arg, "--seed=", 7)) {
            const char *v = arg + 7;
            if (!*v || v[strspn(v, "0123456789")] || strtoul(v, nullptr, 10) > 65535) {
                fprintf(stderr, "clipdemo: --seed needs a whole number from 0 to 65535, not '%s' (see --help)\n", v);
                return 2;
            }
            seeded = 1;
            seed = strtoul(v, nullptr, 10);
            continue;
        }
        if (!strncmp(arg, "--polygon=", 10)) {
            if (!Corners(arg + 10)) return 2;
            continue;
        }
        if (!strcmp(arg, "--trace")) {
            trace = 1;
            continue;
        }
        int taken = platform_option(arg);
        if (taken < 0) return 2;
        if (taken == 0) {
            fprintf(stderr, "clipdemo: unknown option '%s' (see --help)\n", arg);
            return 2;
        }
    }
    return -1;
}

}  // namespace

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

void Trace(const char *name) {
    if (!trace) return;
    printf("%s:", name);
    for (int i = 0; i < Np; ++i) printf(" %.9g,%.9g", P[i].x, P[i].y);
    printf("\n");
    fflush(stdout);
}

int Main(int argc, char **argv) {
    char s[97];
    memset(s, ' ', 96);
    s[96] = '\0';
    int status = Options(argc, argv);
    if (status >= 0) return status;

    if (!InitVga()) {
        clrscr();
        printf("\n Can't open VGA graphics mode!");
        return 1;
    }
    for (unsigned k = 0;; ++k) {
        x1 = 10;
        x2 = getmaxx() - 10;
        y1 = textheight("W") + 4;
        y2 = getmaxy() - 4 - textheight("W");

        setfillstyle(SOLID_FILL, 15);
        bar(0, 0, getmaxx(), getmaxy());
        setcolor(4);
        rectangle(x1, y1, x2, y2);
        outtextxy(x1, 2, "Cutting! Press ENTER to continue");

        W[0].x = (getmaxx() - 200) / 2;
        W[0].y = (getmaxy() - 150) / 2;
        W[1].x = (getmaxx() + 200) / 2;
        W[1].y = W[0].y;
        W[2].x = W[1].x;
        W[2].y = (getmaxy() + 150) / 2;
        W[3].x = W[0].x;
        W[3].y = W[2].y;
        W[4] = W[0];
        Nw = 5;

        if (Nf) {
            for (int i = 0; i < Nf; ++i) P[i] = Q[i] = F[i];
            Np = Nq = Nf;
        } else {
            if (seeded)
                Srand((seed + k) % 65536);
            else
                randomize();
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
        Enter();
        Zelvar2();
        if (!Enter()) break;
    }
    closegraph();
    return 0;
}

}  // namespace clipdemo
