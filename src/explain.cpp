// --explain's lines: each edge's decision as the pass makes it, with
// --explain=why what it looked at; after a cycle's last side, the true
// pieces of the polygon in the window, the bridges of the result and, where
// rounding took a crossing, both areas.
#include <cstdio>
#include <vector>

#include "../algorithms/sutherland_hodgman/explanation.h"
#include "../concave/bridges.h"
#include "../concave/true_pieces.h"
#include "clipdemo.h"

namespace clipdemo {

namespace {

int rounded;  // rounding took a crossing point of this cycle off its edge

}  // namespace

// Before the side's trace line; it is written out with that line.
void Explain(const Decision &d) {
    rounded |= moved_by_rounding(d);
    printf("%s\n", decision_line(d).c_str());
    if (explain_why) printf("%s\n", why_line(d).c_str());
}

void ExplainSide(int k) {
    if (explain_why) printf("%s\n", side_why_line(Q, Nq, Clipping(), k).c_str());
}

// After the cycle's last side's trace line and before its picture, so that
// the page knows them at that picture: of the polygon Q and the result P.
void Lesson(void) {
    std::vector<Piece> pieces;
    char why[100];
    int known = true_pieces(Q, Nq, Clipping(), pieces, why, sizeof why);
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
    std::vector<Bridge> bridges = bridges_of(P, Np, Clipping());
    printf("bridges:%s", bridges.empty() ? " none" : "");
    for (size_t i = 0; i < bridges.size(); ++i)
        printf("%s %.9g,%.9g %.9g,%.9g", i ? ";" : "", bridges[i].a.x, bridges[i].a.y, bridges[i].b.x, bridges[i].b.y);
    printf("\n");
    if (rounded && known) {
        double area = 0;
        for (const Piece &p : pieces) area += p.area;
        printf("area: %.9g of the result, %.9g of the true pieces\n", area_of(P, Np), area);
    }
    rounded = 0;
    EndUnlessWritten();
}

}  // namespace clipdemo
