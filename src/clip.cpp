// The clipper: rounding to whole pixels, the rounded betweenness test, the
// line through two points, and the Sutherland-Hodgman passes against the
// four sides of the window.
//
// Coordinates are stored as float; every expression is evaluated in long
// double from float operands and rounded to float only where it is stored.
#include <cmath>
#include <cstdio>

#include "clipdemo.h"

namespace clipdemo {

const char *const Side[4] = {"top", "right", "bottom", "left"};

// Nearest whole number, halves going up; outside -32768..32767 the whole
// number keeps its low 16 bits.
int16_t Round(float x) {
    double f = floor((double)x);
    double w = (long double)x - (long double)f >= (long double)0.5f ? ceil((double)x) : f;
    w = fmod(w, 65536.0);
    if (w < 0) w += 65536.0;
    return (int16_t)(uint16_t)w;
}

// 1 when the rounded x lies between the rounded ends, both included.
int16_t Between(float x1, float x, float x2) {
    int16_t r = Round(x), r1 = Round(x1), r2 = Round(x2);
    return (r1 <= r && r <= r2) || (r1 >= r && r >= r2);
}

// Slope and intercept of y = a*x + b through P1 and P2, the intercept fitted
// to the stored slope through P1. P1.x must differ from P2.x.
void Line(Point P1, Point P2, float *a, float *b) {
    *a = (float)(((long double)P1.y - (long double)P2.y) / ((long double)P1.x - (long double)P2.x));
    *b = (float)((long double)P1.y - (long double)*a * (long double)P1.x);
}

namespace {

int full;  // the running pass had more entries than P can hold

// Keeps room in P for the entry that closes the list.
void Append(Point p) {
    if (nx < Capacity - 1)
        C[nx++] = p;
    else
        full = 1;
}

// v on the window's side of the side line L, which lies before v when up;
// on the line counts as inside unless strict.
int Inside(float v, float L, int up, int strict) {
    if (v == L) return !strict;
    return up ? v > L : v < L;
}

}  // namespace

// One pass: P clipped against side k (0 top, 1 right, 2 bottom, 3 left) into C.
void Cut(int k) {
    int vert = k & 1;                  // right and left: the side line is vertical
    int up = k == 0 || k == 3;         // top and left: inside lies at larger coordinates
    float L = vert ? W[k].x : W[k].y;  // W[0].y, W[1].x, W[2].y, W[3].x
    float Point::*t = vert ? &Point::x : &Point::y;  // the tested coordinate
    float Point::*o = vert ? &Point::y : &Point::x;  // the other one
    float a, b;
    nx = 0;
    full = 0;
    for (int j = 0; j < Np - 1; ++j) {
        Point p = P[j], q = P[j + 1];
        if (!Between(p.*t, L, q.*t)) {
            if (Inside(p.*t, L, up, 0) || Inside(q.*t, L, up, 0)) Append(p);
            continue;
        }
        if (Inside(p.*t, L, up, 1)) Append(p);
        Point X;
        X.*t = L;
        // Ends of one tested coordinate lie along the side line: the formula
        // would divide by zero, so they take the shortcut too.
        if (Round(p.*o) == Round(q.*o) || p.*t == q.*t) {
            X.*o = p.*o;
        } else {
            Line(p, q, &a, &b);
            X.*o = vert ? (float)((long double)a * (long double)L + (long double)b)
                        : (float)(((long double)L - (long double)b) / (long double)a);
        }
        Append(X);
    }
    if (full)
        fprintf(stderr, "clipdemo: the %s side leaves more than %d corners; the rest is left out\n", Side[k],
                Capacity - 1);
}

// Hands the result of side k back into P, closed, and shows it.
void Re(int k) {
    Np = nx;
    for (int i = 0; i < nx; ++i) P[i] = C[i];
    P[Np] = P[0];
    ++Np;
    Trace(Side[k]);
    Redraw();
}

// Clips P against the top, right, bottom and left sides, showing each step.
void Zelvar2(void) {
    for (int k = 0; k < 4; ++k) {
        Cut(k);
        Re(k);
    }
}

}  // namespace clipdemo
