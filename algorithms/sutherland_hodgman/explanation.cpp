// The lines of --explain and --explain=why for one edge's decision.
#include "explanation.h"

#include <cstdio>

#include "textbook.h"

namespace clipdemo {

// Appends piece by piece to one buffer, n being the length written so far, so each later write
// starts where the last ended.
std::string decision_line(const Decision &d) {
    Point p = d.ends[0], q = d.ends[1];
    char s[256];
    int n = snprintf(s, sizeof s, "%s edge %d: %.9g,%.9g %.9g,%.9g: %s%s:", Side[d.k], d.j + 1, p.x, p.y, q.x, q.y,
                     Branch[d.branch], d.rounding ? " by rounding" : "");
    if (!d.n) n += snprintf(s + n, sizeof s - n, " nothing");
    // A corner that did not fit is still listed, so the line shows the whole decision and not just
    // what was stored.
    for (int i = 0; i < d.n; ++i)
        n += snprintf(s + n, sizeof s - n, " %.9g,%.9g%s", d.added[i].x, d.added[i].y, d.fits[i] ? "" : " (left out)");
    return s;
}

std::string why_line(const Decision &d) {
    // Indexed by d.at + 1: -1 is outside, 0 on the line, 1 inside.
    static const char *const at[3] = {"outside", "on", "inside"};
    static const char *const where[3] = {"edge", "beyond-S", "beyond-P"};
    Point p = d.ends[0], q = d.ends[1];
    // Odd sides, right (1) and left (3), are vertical lines that fix x; top and bottom fix y.
    int vert = d.k & 1;
    char s[320];
    int n = snprintf(s, sizeof s, "why %s edge %d: line=%c,%.9g S=%.9g,%d,%s P=%.9g,%d,%s crossed=%s outside=%.9g same=",
                     Side[d.k], d.j + 1, vert ? 'x' : 'y', d.L, vert ? p.x : p.y, d.r[0], at[d.at[0] + 1],
                     vert ? q.x : q.y, d.r[1], at[d.at[1] + 1], d.crossed ? where[d.beyond] : "none", d.outside);
    for (int i = 0; i < d.n; ++i) n += snprintf(s + n, sizeof s - n, "%s%d", i ? "," : "", d.same[i]);
    snprintf(s + n, sizeof s - n, " textbook=%s", Branch[textbook_branch(d)]);
    return s;
}

// An end on the line counts as inside: at 0 then -1 gives BranchLeaves.
int textbook_branch(const Decision &d) {
    bool s = d.at[0] >= 0, p = d.at[1] >= 0;
    return s && p ? BranchInside : s ? BranchLeaves : p ? BranchEnters : BranchOutside;
}

std::string side_why_line(const Point *given, int n, ClipWindow window, int k) {
    static const int order[4] = {0, 1, 2, 3};
    Chain open, passes[4];
    // Stops before the last entry, which repeats the first; fewer than two entries leave the chain
    // empty.
    for (int i = 0; i + 1 < n; ++i) open.push_back({given[i].x, given[i].y, 0});
    textbook_passes(open, window, Correct, order, passes);
    const Chain &cut = passes[k];
    // A corner that differs from the one before it, round the polygon; one
    // point repeated is a corner too.
    size_t distinct = 0;
    // Compared exactly, with no tolerance: A, A, B gives 2, as A differs from B before it and B
    // from A.
    for (size_t i = 0; i < cut.size(); ++i) {
        const Vertex &before = cut[(i + cut.size() - 1) % cut.size()];
        distinct += before.x != cut[i].x || before.y != cut[i].y;
    }
    // A lone corner is compared with itself and counts 0; an empty polygon stays 0.
    if (!distinct && !cut.empty()) distinct = 1;
    char s[80];
    snprintf(s, sizeof s, "why %s: textbook=%zu distinct=%zu", Side[k], cut.size(), distinct);
    return s;
}

}  // namespace clipdemo
