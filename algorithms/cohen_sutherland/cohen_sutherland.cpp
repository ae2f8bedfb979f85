// Cohen-Sutherland's row of the table of algorithms: its lines of
// --explain, its pictures, its textbook form with the mistakes students
// make in it, and --check's side of it.
#include <cmath>
#include <string>

#include "../line_clipping/line_clipping.h"
#include "rule.h"

namespace clipdemo {

namespace {

const char *SideOf(int bit) {
    return bit == OutTop ? "top" : bit == OutBottom ? "bottom" : bit == OutRight ? "right" : "left";
}

// "segment K test J: X1,Y1 X2,Y2: outcodes: C1 C2: accept", "...: reject",
// or "...: move end E to SIDE: X,Y: outcode: C".
std::string TestLine(int k, int j, const OutcodeTest &t) {
    std::string line = "segment " + std::to_string(k) + " test " + std::to_string(j) + ": " + segment_text(t.ends) +
                       ": outcodes: " + outcode_text(t.codes[0]) + " " + outcode_text(t.codes[1]) + ": ";
    if (t.decision == TestAccept) return line + "accept";
    if (t.decision == TestReject) return line + "reject";
    return line + "move end " + std::to_string(t.end + 1) + " to " + SideOf(t.side) + ": " + point_text(t.moved) +
           ": outcode: " + outcode_text(t.code);
}

bool Rule(Segment s, ClipWindow w, int k, Segment *clipped, std::vector<std::string> *lines) {
    OutcodeClip c = cohen_sutherland_clip(s, w);
    for (size_t j = 0; j < c.tests.size(); ++j) lines->push_back(TestLine(k, (int)j + 1, c.tests[j]));
    *clipped = c.clipped;
    return c.kept;
}

// The ways to clip by the textbook: correct, then the mistakes in the
// order of the mistakes' table.
enum { Correct, BitsSwapped, StrictBoundary, WrongSide };

const Mistake mistakes[] = {
    {"bits-swapped", "top and bottom bits swapped"},
    {"strict-boundary", "a point on a side taken as outside"},
    {"wrong-side", "an end moved to the opposite side"},
    {"textbook-rule", "textbook rule"},
};

// The textbook's algorithm in real numbers, the way variant says. A
// variant that would move an end for ever (a point on a side taken as
// outside stays there) rejects the segment, as a program that never ends
// gives no segment.
RealClip Textbook(RealPoint a, RealPoint b, ClipWindow w, int variant) {
    auto code = [&](RealPoint p) {
        long double top = w.top, bottom = w.bottom, left = w.left, right = w.right;
        bool strict = variant == StrictBoundary;
        bool above = strict ? p.y <= top : p.y < top, below = strict ? p.y >= bottom : p.y > bottom;
        int c = (p.x > right || (strict && p.x >= right) ? OutRight : 0) |
                (p.x < left || (strict && p.x <= left) ? OutLeft : 0);
        if (variant == BitsSwapped) std::swap(above, below);
        return c | (above ? OutTop : 0) | (below ? OutBottom : 0);
    };
    RealPoint ends[2] = {a, b};
    for (int test = 0; test < 8; ++test) {
        int c0 = code(ends[0]), c1 = code(ends[1]);
        if (!(c0 | c1)) return {true, ends[0], ends[1]};
        if (c0 & c1) break;
        int e = c0 ? 0 : 1, c = e ? c1 : c0;
        RealPoint p = ends[e], q = ends[1 - e];
        int bit = c & OutTop ? OutTop : c & OutBottom ? OutBottom : c & OutRight ? OutRight : OutLeft;
        if (variant == WrongSide) bit = bit == OutTop ? OutBottom : bit == OutBottom ? OutTop : bit == OutRight ? OutLeft : OutRight;
        if (bit == OutTop || bit == OutBottom) {
            long double L = bit == OutTop ? w.top : w.bottom;
            ends[e] = {p.x + (q.x - p.x) * (L - p.y) / (q.y - p.y), L};
        } else {
            long double L = bit == OutRight ? w.right : w.left;
            ends[e] = {L, p.y + (q.y - p.y) * (L - p.x) / (q.x - p.x)};
        }
        if (!std::isfinite(ends[e].x) || !std::isfinite(ends[e].y)) break;
    }
    return {false, a, b};
}

const LineClipper clipper = {Rule, Textbook};

std::string Said(const Verdict &v) {
    if (v.mistake == "bits-swapped")
        return "Your program swaps the top and bottom bits of the outcode, as if y grew upward: on the screen y grows "
               "downward, so the top side has the smaller y.";
    if (v.mistake == "strict-boundary")
        return "Your program takes a point on a side as outside: the window is closed, so a segment along a side is "
               "kept and one that touches the window keeps that point.";
    if (v.mistake == "wrong-side")
        return "Your program moves an end to the opposite side: an end beyond the top side moves to the top side "
               "line, one beyond the left side to the left side line.";
    if (v.mistake == "textbook-rule")
        return "Your answer follows the algorithm in real numbers, not this program's own rule, which stores every "
               "value in single precision.";
    return "";
}

// The picture of segment k: the nine regions, the segments clipped so far
// (kept solid, removed dotted), segment k's removed parts dotted red and
// what is kept of it magenta, its ends' outcodes beside them and each end
// it moved marked.
std::vector<Mark> Picture(const Input &in, size_t k, const std::vector<OutcodeClip> &clips) {
    const ClipWindow &w = in.window;
    const FrameRect &f = in.frame;
    std::vector<Mark> marks;
    float l = w.left, r = w.right, t = w.top, b = w.bottom;
    float x1 = f.x1 + 1, x2 = f.x2 - 1, y1 = f.y1 + 1, y2 = f.y2 - 1;
    for (float x : {l, r}) {
        marks.push_back({Mark::Dotted, 8, {x, y1}, {x, t}, ""});
        marks.push_back({Mark::Dotted, 8, {x, b}, {x, y2}, ""});
    }
    for (float y : {t, b}) {
        marks.push_back({Mark::Dotted, 8, {x1, y}, {l, y}, ""});
        marks.push_back({Mark::Dotted, 8, {r, y}, {x2, y}, ""});
    }
    // Each region's outcode in its corner nearest the window.
    const float xs[3] = {l - 36, l + 4, r + 4}, ys[3] = {t - 12, t + 4, b + 4};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            int code = (row == 0 ? OutTop : row == 2 ? OutBottom : 0) | (column == 0 ? OutLeft : column == 2 ? OutRight : 0);
            marks.push_back({Mark::Text, 8, {xs[column], ys[row]}, {}, outcode_text(code)});
        }
    std::vector<Kept> kept;
    for (const OutcodeClip &c : clips) kept.push_back({c.kept, c.clipped});
    std::vector<Mark> segments = segments_marks(in.segments, kept, k);
    marks.insert(marks.end(), segments.begin(), segments.end());
    if (k > 0) {
        Segment s = in.segments[k - 1];
        const OutcodeClip &c = clips[k - 1];
        const OutcodeTest &first = c.tests[0];
        marks.push_back({Mark::Text, 0, {s.a.x + 4, s.a.y + 4}, {}, outcode_text(first.codes[0])});
        marks.push_back({Mark::Text, 0, {s.b.x + 4, s.b.y + 4}, {}, outcode_text(first.codes[1])});
        for (const OutcodeTest &test : c.tests)
            if (test.decision == TestMove) {
                Point m = test.moved;
                marks.push_back({Mark::Solid, 4, {m.x - 3, m.y - 3}, {m.x + 3, m.y + 3}, ""});
                marks.push_back({Mark::Solid, 4, {m.x - 3, m.y + 3}, {m.x + 3, m.y - 3}, ""});
            }
    }
    return marks;
}

// The first picture, the regions and every segment as given, then a
// picture a segment.
std::vector<Step> Steps(const Input &in) {
    std::vector<OutcodeClip> clips;
    for (Segment s : in.segments) clips.push_back(cohen_sutherland_clip(s, in.window));
    int n = (int)in.segments.size();
    std::vector<Step> steps = {{"segments", {}, {}, Picture(in, 0, clips), ""}};
    for (int k = 1; k <= n; ++k) steps[0].trace.push_back(given_line(k, in.segments[k - 1]));
    for (int k = 1; k <= n; ++k) {
        const OutcodeClip &c = clips[k - 1];
        Step step = {"segment " + std::to_string(k), {}, {clipped_line(k, c.kept, c.clipped)}, Picture(in, k, clips), ""};
        for (size_t j = 0; j < c.tests.size(); ++j) step.lines.push_back(TestLine(k, (int)j + 1, c.tests[j]));
        int moves = (int)c.tests.size() - 1;
        step.message = "Segment " + std::to_string(k) + " of " + std::to_string(n) + ": outcodes " +
                       outcode_text(c.tests[0].codes[0]) + " " + outcode_text(c.tests[0].codes[1]) + ", " +
                       std::to_string(moves) + (moves == 1 ? " move: " : " moves: ") + (c.kept ? "kept" : "rejected");
        steps.push_back(step);
    }
    return steps;
}

}  // namespace

extern const Algorithm cohen_sutherland;

namespace {

Verdict Judge(const Trial &t, int rule, const std::string &answer) {
    return segments_judge(clipper, cohen_sutherland, t, rule, answer);
}

}  // namespace

const Algorithm cohen_sutherland = {
    "cohen-sutherland",
    "Cohen-Sutherland",
    "segments clipped by their ends' outcodes: accept, reject, or move an end to a side",
    "D. Cohen and I. E. Sutherland, 1967; W. M. Newman and R. F. Sproull, Principles of Interactive Computer "
    "Graphics, McGraw-Hill, 1973",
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
