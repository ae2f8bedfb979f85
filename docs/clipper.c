/* A Sutherland-Hodgman clipper that answers clipdemo --check: a student's
 * starting point. Build and check it with
 *
 *     cc -O2 -o clipper clipper.c && clipdemo --check=./clipper
 *
 * It reads "window: X1,Y1,X2,Y2" and "polygon: X,Y ... X,Y" (closed: the
 * last corner repeats the first) and writes the polygon after each side,
 * top, right, bottom, left, closed as well. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MOST 1000

typedef struct {
    double x, y;
} Corner;

/* Side k: 0 top (y >= top), 1 right (x <= right), 2 bottom (y <= bottom),
 * 3 left (x >= left); a corner on the side line is inside. */
static int inside(Corner c, int k, double line) {
    double v = k % 2 ? c.x : c.y;
    return k == 0 || k == 3 ? v >= line : v <= line;
}

/* Where the edge from s to e meets the side line. */
static Corner crossing(Corner s, Corner e, int k, double line) {
    Corner c;
    if (k % 2) {
        c.x = line;
        c.y = s.y + (line - s.x) * (e.y - s.y) / (e.x - s.x);
    } else {
        c.y = line;
        c.x = s.x + (line - s.y) * (e.x - s.x) / (e.y - s.y);
    }
    return c;
}

/* Clips the n corners of in (open) by side k into out; returns their number. */
static int clip(const Corner *in, int n, int k, double line, Corner *out) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        Corner s = in[i], e = in[(i + 1) % n];
        if (inside(e, k, line)) {
            if (!inside(s, k, line)) out[m++] = crossing(s, e, k, line);
            out[m++] = e;
        } else if (inside(s, k, line)) {
            out[m++] = crossing(s, e, k, line);
        }
    }
    return m;
}

int main(void) {
    static char text[65536];
    static Corner a[2 * MOST], b[2 * MOST];
    double window[4] = {0, 0, 0, 0};
    int n = 0;
    while (fgets(text, sizeof text, stdin)) {
        if (!strncmp(text, "window:", 7)) {
            sscanf(text + 7, "%lf,%lf,%lf,%lf", &window[0], &window[1], &window[2], &window[3]);
        } else if (!strncmp(text, "polygon:", 8)) {
            char *s = text + 8, *end;
            for (n = 0; n < MOST; ++n) {
                a[n].x = strtod(s, &end);
                if (end == s || *end != ',') break;
                a[n].y = strtod(end + 1, &s);
            }
            if (n > 1) --n; /* the closing corner */
        }
    }
    const char *names[4] = {"top", "right", "bottom", "left"};
    double lines[4] = {window[1], window[2], window[3], window[0]};
    for (int k = 0; k < 4; ++k) {
        n = clip(a, n, k, lines[k], b);
        memcpy(a, b, n * sizeof *a);
        printf("%s:", names[k]);
        for (int i = 0; i < n; ++i) printf(" %.9g,%.9g", a[i].x, a[i].y);
        if (n) printf(" %.9g,%.9g", a[0].x, a[0].y);
        printf("\n");
    }
    return 0;
}
