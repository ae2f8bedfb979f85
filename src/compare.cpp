// A student's answer for one case against the reference: the four side
// lines read, compared by the textbook rule or this program's exact one,
// and the report of the first difference, with the mistake it shows where
// a faulty variant of the textbook gives the same answer. Text in, text
// out: --check calls it for each run of a student's program, and the web
// page with the lines a student pasted (clipdemo_check_answer).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../platform/system/say.h"
#include "check.h"

namespace clipdemo {

namespace {

const char *const names[4] = {"top", "right", "bottom", "left"};
const int program_order[4] = {0, 1, 2, 3};

// A side's polygon as a student's program wrote it.
struct Written {
    int seen = 0;
    std::string text;           // after the colon, as written
    Chain real;                 // its corners, for the textbook rule
    std::vector<Point> single;  // the same, read as floats, for the exact rule
};

std::string Text(long double v) {
    char s[32];
    snprintf(s, sizeof s, "%.9Lg", v);
    return s;
}

std::string Text(const Vertex &v) { return Text(v.x) + "," + Text(v.y); }

std::string Text(Point p) {
    char s[40];
    snprintf(s, sizeof s, "%.9g,%.9g", p.x, p.y);
    return s;
}

// Outside text, escaped and cut short.
std::string Shown(const std::string &text) {
    const size_t most = 240;
    return escaped(text.size() > most ? text.substr(0, most) : text) + (text.size() > most ? "..." : "");
}

std::string Quote(const std::string &text) { return "\"" + Shown(text) + "\""; }

// Reads the corners "X,Y" of text, blank-separated, into line. Returns ""
// or why they do not read.
std::string Corners(const std::string &text, Written *line) {
    const char *blanks = " \t\r";
    for (size_t at = text.find_first_not_of(blanks); at != std::string::npos; at = text.find_first_not_of(blanks, at)) {
        size_t end = std::min(text.find_first_of(blanks, at), text.size());
        std::string corner = text.substr(at, end - at);
        const char *s = corner.c_str(), *comma = strchr(s, ',');
        char *x_end = nullptr, *y_end = nullptr;
        Vertex v = {0, 0, 0};
        if (comma) {
            v.x = strtold(s, &x_end);
            v.y = strtold(comma + 1, &y_end);
        }
        if (!comma || x_end != comma || y_end == comma + 1 || *y_end || comma == s)
            return Quote(corner) + " is not a corner X,Y";
        line->real.push_back(v);
        line->single.push_back({strtof(s, nullptr), strtof(comma + 1, nullptr)});
        at = end;
    }
    return "";
}

// Reads the side lines of an answer. Returns "" or why it does not read.
std::string Read(const std::string &answer, Written lines[4]) {
    if (answer.empty()) return "wrote nothing";
    for (size_t at = 0; at < answer.size();) {
        size_t end = std::min(answer.find('\n', at), answer.size());
        std::string line = answer.substr(at, end - at);
        at = end + 1;
        for (int k = 0; k < 4; ++k) {
            std::string name = std::string(names[k]) + ":";
            if (line.compare(0, name.size(), name)) continue;
            if (lines[k].seen++) return std::string("wrote two ") + names[k] + " lines";
            lines[k].text = line.substr(name.size());
            std::string why = Corners(lines[k].text, &lines[k]);
            if (!why.empty()) return std::string("wrote a ") + names[k] + " line that does not read: " + why;
        }
    }
    std::string missing;
    for (int k = 0; k < 4; ++k)
        if (!lines[k].seen) missing += std::string(missing.empty() ? "" : ", ") + names[k];
    if (!missing.empty()) return "wrote no line for the side " + missing + " (lines top:, right:, bottom:, left:)";
    return "";
}

// Within 0.01. The same infinities, and two NaNs, count as the same too:
// a faulty variant divides by zero where the student's program does.
bool Near(long double a, long double b) { return a == b || fabsl(a - b) <= 0.01L || (std::isnan(a) && std::isnan(b)); }
bool Near(const Vertex &a, const Vertex &b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// The polygon without consecutive corners that repeat one another, the last
// and the first included.
Chain Distinct(const Chain &c) {
    Chain d;
    for (const Vertex &v : c)
        if (d.empty() || !Near(d.back(), v)) d.push_back(v);
    while (d.size() > 1 && Near(d.back(), d.front())) d.pop_back();
    return d;
}

// Where two sides' polygons part, each taken wherever it starts: the
// student's is turned to where most of its corners meet the reference's,
// and the first corner that differs is the first after one that agrees.
// at: its place in the reference (past its end when all of the reference's
// met and the student's has more); theirs: the student's corner there, -1
// when it has none.
struct Parting {
    bool same;
    size_t at;
    long theirs;
};

// By the textbook rule within 0.01, the polygons given after Distinct; by
// the exact one to the bit, as they are.
Parting Part(const Chain &r, const Chain &s, bool exact) {
    auto same = [&](const Vertex &a, const Vertex &b) { return exact ? a.x == b.x && a.y == b.y : Near(a, b); };
    if (r.empty() || s.empty()) return {r.empty() && s.empty(), 0, s.empty() ? -1 : 0};
    size_t best = 0, most = 0;
    for (size_t turn = 0; turn < s.size(); ++turn) {
        size_t n = 0;
        for (size_t i = 0; i < r.size(); ++i) n += same(r[i], s[(i + turn) % s.size()]);
        if (n == r.size() && r.size() == s.size()) return {true, 0, -1};
        if (n > most) best = turn, most = n;
    }
    auto meets = [&](size_t i) { return same(r[i], s[(i + best) % s.size()]); };
    size_t at = r.size();
    if (most < r.size()) {
        at = 0;
        for (size_t i = 0; most && i < r.size(); ++i)
            if (meets(i) && !meets((i + 1) % r.size())) {
                at = (i + 1) % r.size();
                break;
            }
    }
    return {false, at, (long)((at + best) % s.size())};
}

bool Agree(const Chain &reference, const Chain &student) {
    return Part(Distinct(reference), Distinct(student), false).same;
}

// The labelled sides of a variant's passes: by the side each pass cut, or by
// the position of the pass when a program names its lines in the program's
// order whatever order it cuts in.
void Label(const Chain passes[4], const int order[4], bool by_side, Chain sides[4]) {
    for (int i = 0; i < 4; ++i) sides[by_side ? order[i] : i] = passes[i];
}

bool AllAgree(const Chain a[4], const Written lines[4]) {
    for (int k = 0; k < 4; ++k)
        if (!Agree(a[k], lines[k].real)) return false;
    return true;
}

bool AllAgree(const Chain a[4], const Chain b[4]) {
    for (int k = 0; k < 4; ++k)
        if (!Agree(a[k], b[k])) return false;
    return true;
}

// The sentence naming the mistake whose variant gives the student's answer
// (and differs from the reference there), with its short name; or "".
std::string Named(const Chain &polygon, const int16_t window[4], const Chain correct[4], const Written lines[4],
                  std::string *name) {
    static const char *const short_names[Variants] = {"",
                                                      "crossing and end in the wrong order",
                                                      "closing edge left out",
                                                      "every side clips the original",
                                                      "crossing with the other coordinate",
                                                      "inside taken the wrong way"};
    for (int v = Correct + 1; v < Variants; ++v) {
        Chain passes[4], sides[4];
        Textbook(polygon, window, v, program_order, passes);
        Label(passes, program_order, true, sides);
        if (AllAgree(sides, lines) && !AllAgree(sides, correct)) {
            *name = short_names[v];
            return Mistake[v];
        }
    }
    int order[4] = {0, 1, 2, 3};
    while (std::next_permutation(order, order + 4)) {
        Chain passes[4], sides[4];
        Textbook(polygon, window, Correct, order, passes);
        for (bool by_side : {true, false}) {
            Label(passes, order, by_side, sides);
            if (AllAgree(sides, lines) && !AllAgree(sides, correct)) {
                *name = "sides in another order";
                return std::string("Your program takes the sides in another order, ") + names[order[0]] + ", " +
                       names[order[1]] + ", " + names[order[2]] + ", " + names[order[3]] +
                       ": top, right, bottom, left is the order, each side clipping what the one before left.";
            }
        }
    }
    return "";
}

// The reference's explanation lines of the edges around edge (from 1).
std::string Around(const std::vector<std::string> &explain, int edge) {
    std::string s;
    int n = (int)explain.size();
    for (int e = std::max(1, edge - 1); e <= std::min(n, edge + 1); ++e) s += "    " + explain[e - 1] + "\n";
    return s;
}

std::string WindowText(const int16_t w[4]) {
    char s[32];
    snprintf(s, sizeof s, "%d,%d,%d,%d", w[0], w[1], w[2], w[3]);
    return s;
}

std::string Closed(const std::vector<Point> &polygon) {
    std::string s;
    for (Point p : polygon) s += " " + Text(p);
    return s;
}

std::string Closed(const Chain &c) {
    std::string s;
    for (const Vertex &v : c) s += " " + Text(v);
    if (!c.empty()) s += " " + Text(c[0]);
    return s;
}

// The head of a report: the case, its window and polygon.
std::string Head(const Trial &t, const std::string &what) {
    return t.name + ": " + what + ".\n  window: " + WindowText(t.window) + "\n  polygon:" + Closed(t.polygon) +
           "\n";
}

// This program's own rule on the case: each side's polygon closed, as
// --trace writes it, with the edge (from 1) that added each corner, and the
// explanation lines. The clipper's globals are put back afterwards: in the
// web page the demonstration waits at a key meanwhile.
struct Own {
    std::vector<Point> side[4];
    std::vector<int> edge[4];
    std::vector<std::string> explain[4];
};

Own *observed;
int observed_side;

void Collect(const Decision *d) {
    observed->explain[observed_side].push_back(Explanation(d));
    for (int i = 0; i < d->n; ++i)
        if (d->fits[i]) observed->edge[observed_side].push_back(d->j + 1);
}

Own Program(const Trial &t) {
    static Point saved_P[Capacity], saved_C[Capacity], saved_W[5];
    std::copy(P, P + Capacity, saved_P);
    std::copy(C, C + Capacity, saved_C);
    std::copy(W, W + 5, saved_W);
    int saved_Np = Np, saved_nx = nx, saved_Nw = Nw;
    void (*saved_observe)(const Decision *) = Observe;

    Own own;
    observed = &own;
    Observe = Collect;
    Window(t.window[0], t.window[1], t.window[2], t.window[3]);
    Np = (int)t.polygon.size();
    std::copy(t.polygon.begin(), t.polygon.end(), P);
    for (int k = 0; k < 4; ++k) {
        observed_side = k;
        Cut(k);
        Back();
        // After a pass that kept nothing, P holds one stale entry and no corner.
        if (Np > 1) {
            own.side[k].assign(P, P + Np);
            own.edge[k].push_back(own.edge[k][0]);
        }
    }

    Observe = saved_observe;
    std::copy(saved_P, saved_P + Capacity, P);
    std::copy(saved_C, saved_C + Capacity, C);
    std::copy(saved_W, saved_W + 5, W);
    Np = saved_Np, nx = saved_nx, Nw = saved_Nw;
    return own;
}

// A polygon closed as --trace writes it, open, with the edge that added
// each corner when known. One whose last corner is not its first is taken
// whole.
Chain Open(const std::vector<Point> &closed, const std::vector<int> &edges) {
    Chain c;
    size_t n = closed.size();
    if (n > 1 && closed[n - 1].x == closed[0].x && closed[n - 1].y == closed[0].y) --n;
    for (size_t i = 0; i < n; ++i) c.push_back({closed[i].x, closed[i].y, i < edges.size() ? edges[i] : 0});
    return c;
}

}  // namespace

std::string Question(const Trial &t) { return "window: " + WindowText(t.window) + "\npolygon:" + Closed(t.polygon) + "\n"; }

Verdict Failed(const Trial &t, const std::string &reason, const std::string &answer) {
    std::string report = Head(t, "your program " + reason);
    if (!answer.empty()) report += "  it wrote: " + Quote(answer) + "\n";
    return {0, t.name + ": your program " + reason, report};
}

Verdict Judge(const Trial &t, int rule, const std::string &answer) {
    Written lines[4];
    std::string why = Read(answer, lines);
    if (!why.empty()) return Failed(t, why, answer);

    Chain polygon = Open(t.polygon, {}), correct[4];
    std::vector<std::string> explain[4];
    Textbook(polygon, t.window, Correct, program_order, correct, explain);
    Own own;
    if (rule == RuleExact) own = Program(t);

    for (int k = 0; k < 4; ++k) {
        bool exact = rule == RuleExact;
        Chain r = exact ? Open(own.side[k], own.edge[k]) : Distinct(correct[k]);
        Chain s = exact ? Open(lines[k].single, {}) : Distinct(lines[k].real);
        Parting p = Part(r, s, exact);
        if (p.same) continue;
        std::string yours = p.theirs < 0 ? "no corner" : Text(s[p.theirs]);
        std::string theirs = p.at < r.size() ? Text(r[p.at]) : "no corner";
        std::string reference = exact ? Closed(own.side[k]) : Closed(correct[k]);
        std::string around = Around(exact ? own.explain[k] : explain[k],
                                    p.at < r.size() ? r[p.at].edge : r.empty() ? 1 : r.back().edge);
        std::string what = std::string("the ") + names[k] + " side differs";
        std::string line = t.name + ": " + what + ": yours " + yours + ", the reference's " + theirs;
        std::string report = Head(t, what) + "  yours:     " + names[k] + ":" + Shown(lines[k].text) +
                             "\n  reference: " + names[k] + ":" + reference +
                             "\n  the first corner that differs: yours " + yours + ", the reference's " + theirs +
                             "\n  the reference's edges around it:\n" + around;
        std::string name, sentence = Named(polygon, t.window, correct, lines, &name);
        if (sentence.empty() && rule == RuleExact && AllAgree(correct, lines)) {
            name = "textbook rule";
            sentence = "Your answer follows the textbook algorithm in real numbers, not this program's own rule, "
                       "which rounds an edge's ends to whole pixels to tell whether it crosses a side line and "
                       "computes in single precision (see --explain).";
        }
        if (!sentence.empty()) {
            report += "  " + sentence + "\n";
            line += " (" + name + ")";
        }
        return {0, line, report};
    }
    return {1, t.name + ": agrees", ""};
}

}  // namespace clipdemo

using namespace clipdemo;

// For the web page's Check my answer, which the page's module exports as
// _clipdemo_check_answer: the window "X1,Y1,X2,Y2", the polygon's corners
// "X,Y X,Y ..." closed as --trace writes them, a student's answer, and 1 for
// the exact rule. Returns "agrees\n", or "differs\n" and the report; or
// "refused\n" and why the window or the polygon do not read; until the
// next call.
extern "C" [[gnu::used]] const char *clipdemo_check_answer(const char *window, const char *polygon,
                                                            const char *answer, int exact) {
    static std::string result;
    Trial t = {"shown", {}, {}};
    Written corners;
    if (sscanf(window, "%hd,%hd,%hd,%hd", &t.window[0], &t.window[1], &t.window[2], &t.window[3]) != 4)
        return (result = "refused\nthe window " + Quote(window) + " is not X1,Y1,X2,Y2\n").c_str();
    std::string why = Corners(polygon, &corners);
    if (!why.empty() || corners.single.size() < 2)
        return (result = "refused\nthe polygon does not read: " + (why.empty() ? "too few corners" : why) + "\n")
            .c_str();
    t.polygon = corners.single;
    Verdict v = Judge(t, exact ? RuleExact : RuleTextbook, answer);
    result = v.agrees ? "agrees\n" : "differs\n" + v.report;
    return result.c_str();
}
