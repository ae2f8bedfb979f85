// Liang-Barsky's row of the table of algorithms: its lines of --explain,
// its pictures, its textbook form with the mistakes students make in it,
// and --check's side of it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "../../geometry/extended.h"
#include "../line_clipping/line_clipping.h"
#include "rule.h"

namespace clipdemo {

namespace {

std::string Number(float v) {
    char s[32];
    snprintf(s, sizeof s, "%.9g", v);
    return s;
}

std::string Parameters(float t_enter, float t_leave) {
    return "t_enter=" + Number(t_enter) + " t_leave=" + Number(t_leave);
}

// "segment K boundary SIDE: p=P q=Q t=T: entering: t_enter=A t_leave=B",
// leaving the same, "...: p=0 q=Q: parallel inside: ..." or "parallel
// outside".
std::string BoundaryLine(int k, const BoundaryTest &b) {
    static const char *const kinds[4] = {"entering", "leaving", "parallel inside", "parallel outside"};
    std::string line = "segment " + std::to_string(k) + " boundary " + Boundary[b.side] + ": p=" + Number(b.p) +
                       " q=" + Number(b.q);
    if (b.kind == Entering || b.kind == Leaving) line += " t=" + Number(b.t);
    return line + ": " + kinds[b.kind] + ": " + Parameters(b.t_enter, b.t_leave);
}

// "segment K result: t_enter=A t_leave=B: accept" or "reject".
std::string ResultLine(int k, const ParameterClip &c) {
    const BoundaryTest &last = c.tests.back();
    return "segment " + std::to_string(k) + " result: " + Parameters(last.t_enter, last.t_leave) + ": " +
           (c.kept ? "accept" : "reject");
}

std::vector<std::string> Lines(int k, const ParameterClip &c) {
    std::vector<std::string> lines;
    for (const BoundaryTest &b : c.tests) lines.push_back(BoundaryLine(k, b));
    lines.push_back(ResultLine(k, c));
    return lines;
}

bool Rule(Segment s, ClipWindow w, int k, Segment *clipped, std::vector<std::string> *lines) {
    ParameterClip c = liang_barsky_clip(s, w);
    *lines = Lines(k, c);
    *clipped = c.clipped;
    return c.kept;
}

// The ways to clip by the textbook: correct, then the mistakes in the
// order of the mistakes' table.
enum { Correct, Swapped, ParallelIgnored, StrictBoundary };

const Mistake mistakes[] = {
    {"t-swapped", "t_enter and t_leave swapped"},
    {"parallel-ignored", "the p = 0 case ignored"},
    {"strict-boundary", "a point on a side taken as outside"},
    {"textbook-rule", "textbook rule"},
};

RealClip Textbook(RealPoint a, RealPoint b, ClipWindow w, int variant) {
    long double dx = b.x - a.x, dy = b.y - a.y;
    const long double p[4] = {-dx, dx, -dy, dy};
    const long double q[4] = {a.x - w.left, w.right - a.x, a.y - w.top, w.bottom - a.y};
    long double t_enter = 0, t_leave = 1;
    bool strict = variant == StrictBoundary;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (variant != ParallelIgnored && (q[k] < 0 || (strict && q[k] <= 0))) return {false, a, b};
            continue;
        }
        long double t = q[k] / p[k];
        bool entering = variant == Swapped ? p[k] > 0 : p[k] < 0;
        if (entering)
            t_enter = std::max(t_enter, t);
        else
            t_leave = std::min(t_leave, t);
    }
    if (t_enter > t_leave || (strict && t_enter >= t_leave)) return {false, a, b};
    return {true, {a.x + t_enter * dx, a.y + t_enter * dy}, {a.x + t_leave * dx, a.y + t_leave * dy}};
}

const LineClipper clipper = {Rule, Textbook};

std::string Said(const Verdict &v) {
    if (v.mistake == "t-swapped")
        return "Your program swaps t_enter and t_leave: where p < 0 the segment enters the side and t = q / p raises "
               "t_enter; where p > 0 it leaves and t lowers t_leave.";
    if (v.mistake == "parallel-ignored")
        return "Your program ignores the case p = 0: a segment parallel to a side lies wholly outside it when q < 0, "
               "and is rejected.";
    if (v.mistake == "strict-boundary")
        return "Your program takes a point on a side as outside: the window is closed, so q = 0 is inside, and "
               "t_enter = t_leave keeps the one point where the segment touches the window.";
    if (v.mistake == "textbook-rule")
        return "Your answer follows the algorithm in real numbers, not this program's own rule, which stores p, q and "
               "every t in single precision.";
    return "";
}

// A + t (B - A), as far as it lies in the drawing area.
bool Along(Segment s, float t, const FrameRect &f, Point *p) {
    *p = {(float)(Ext(s.a.x) + Ext(t) * (Ext(s.b.x) - Ext(s.a.x))),
          (float)(Ext(s.a.y) + Ext(t) * (Ext(s.b.y) - Ext(s.a.y)))};
    return std::isfinite(p->x) && std::isfinite(p->y) && p->x > f.x1 + 4 && p->x < f.x2 - 12 && p->y > f.y1 + 4 &&
           p->y < f.y2 - 12;
}

// The picture of segment k: the segments clipped so far (kept solid,
// removed dotted), segment k's removed parts dotted red and what is kept
// of it magenta, and on its line each side's t marked with the side's
// letter.
std::vector<Mark> Picture(const Input &in, size_t k, const std::vector<ParameterClip> &clips) {
    std::vector<Kept> kept;
    for (const ParameterClip &c : clips) kept.push_back({c.kept, c.clipped});
    std::vector<Mark> marks = segments_marks(in.segments, kept, k);
    if (k > 0) {
        Segment s = in.segments[k - 1];
        const ParameterClip &c = clips[k - 1];
        static const char *const letters[4] = {"L", "R", "T", "B"};
        for (const BoundaryTest &b : c.tests) {
            Point p;
            if ((b.kind != Entering && b.kind != Leaving) || !Along(s, b.t, in.frame, &p)) continue;
            marks.push_back({Mark::Solid, 0, {p.x - 2, p.y}, {p.x + 2, p.y}, ""});
            marks.push_back({Mark::Solid, 0, {p.x, p.y - 2}, {p.x, p.y + 2}, ""});
            marks.push_back({Mark::Text, b.kind == Entering ? 2 : 4, {p.x + 3, p.y + 3}, {}, letters[b.side]});
        }
    }
    return marks;
}

// The first picture, every segment as given, then a picture a segment.
std::vector<Step> Steps(const Input &in) {
    std::vector<ParameterClip> clips;
    for (Segment s : in.segments) clips.push_back(liang_barsky_clip(s, in.window));
    int n = (int)in.segments.size();
    std::vector<Step> steps = {{"segments", {}, {}, Picture(in, 0, clips), ""}};
    for (int k = 1; k <= n; ++k) steps[0].trace.push_back(given_line(k, in.segments[k - 1]));
    for (int k = 1; k <= n; ++k) {
        const ParameterClip &c = clips[k - 1];
        const BoundaryTest &last = c.tests.back();
        char said[120];
        snprintf(said, sizeof said, "Segment %d of %d: t_enter %.3g, t_leave %.3g: %s", k, n, last.t_enter,
                 last.t_leave, c.kept ? "kept" : "rejected");
        steps.push_back({"segment " + std::to_string(k), Lines(k, c), {clipped_line(k, c.kept, c.clipped)},
                         Picture(in, k, clips), said});
    }
    return steps;
}

}  // namespace

extern const Algorithm liang_barsky;

namespace {

Verdict Judge(const Trial &t, int rule, const std::string &answer) {
    return segments_judge(clipper, liang_barsky, t, rule, answer);
}

}  // namespace

const Algorithm liang_barsky = {
    "liang-barsky",
    "Liang-Barsky",
    "segments clipped by the parameter t: each side raises t_enter or lowers t_leave",
    "Y.-D. Liang and B. A. Barsky, A New Concept and Method for Line Clipping, ACM Transactions on Graphics 3(1), "
    "1984",
    ClipsSegments,
    segment_cases,
    nsegment_cases,
    hard_segments,
    nhard_segments,
    "end",
    "steps",
    mistakes,
    sizeof mistakes / sizeof *mistakes,
    segment_pictures,
    Steps,
    segments_question,
    Judge,
    segments_differs,
    segments_failed,
    Said,
};

}  // namespace clipdemo
