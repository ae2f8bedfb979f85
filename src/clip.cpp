// The clipper on the shared lists: each pass of the rule (rule.h) from P
// into C, the hand-back into P, and the four passes of a cycle, each shown.
#include <cstdio>
#include <vector>

#include "clipdemo.h"

namespace clipdemo {

void Cut(int k) {
    static std::vector<Decision> decisions;
    bool full;
    decisions.clear();
    nx = cut_side(P, Np, Clipping(), k, C, Capacity - 1, &full, explaining ? &decisions : nullptr);
    for (const Decision &d : decisions) Explain(d);
    if (explaining) ExplainSide(k);
    if (full)
        fprintf(stderr, "clipdemo: the %s side leaves more than %d corners; the rest is left out\n", Side[k],
                Capacity - 1);
}

void Back(void) {
    Np = nx;
    for (int i = 0; i < nx; ++i) P[i] = C[i];
    P[Np] = P[0];
    ++Np;
}

// Hands the result of side k back into P, closed, and shows it; after the
// last side, --explain's lesson comes before the picture.
void Re(int k) {
    Back();
    Trace(Side[k]);
    if (k == 3 && explaining) Lesson();
    Waiting(WaitPolygon + 1 + k);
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
