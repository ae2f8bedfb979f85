// The demonstration driver: command line, screen layout and the cycle.
#include <cstdio>
#include <cstring>

#include "../platform/graphics.h"
#include "../platform/platform.h"
#include "clipdemo.h"

namespace clipdemo {

Point P[Capacity], Q[Capacity], C[Capacity], W[5];
int Np, Nq, nx, Nw;
int16_t x1, y1, x2, y2;

namespace {

const char usage[] =
    "usage: clipdemo [OPTION]...\n"
    "Shows how the Sutherland-Hodgman algorithm clips a random polygon against a\n"
    "window, one side at a time. Enter goes on; Esc at the end of a cycle quits.\n"
    "\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

// Returns -1 to run the demonstration, else the exit status.
int Options(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (!strcmp(arg, "--help")) {
            printf("%s%s", usage, platform_usage);
            return 0;
        }
        if (!strcmp(arg, "--version")) {
            printf("clipdemo " CLIPDEMO_VERSION "\n");
            return 0;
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
    for (;;) {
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

        setcolor(2);
        rectangle((int)W[0].x, (int)W[0].y, (int)W[2].x, (int)W[2].y);

        sprintf(s, "Window coordinates: from (%5.0f,%5.0f) to (%5.0f,%5.0f)", W[0].x, W[0].y, W[2].x, W[2].y);
        Message(s);
        Enter();

        if (!Enter()) break;
    }
    closegraph();
    return 0;
}

}  // namespace clipdemo
