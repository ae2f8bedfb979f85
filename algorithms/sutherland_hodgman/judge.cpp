// A student's answer for one case against the reference: the four side
// lines read, compared by the textbook rule or this program's exact one,
// and where they first differ, with the mistake it shows where a faulty
// variant of the textbook gives the same answer; as the fields of a
// verdict. --check judges each run of a student's program, and the web page
// the lines a student pasted.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "../../platform/system/say.h"
#include "../answer_corners.h"
#include "explanation.h"
#include "rule.h"
#include "sutherland_hodgman.h"
#include "textbook.h"

namespace clipdemo {

const Mistake sutherland_hodgman_mistakes[] = {
    {"enter-order", "crossing and end in the wrong order"},
    {"no-closing-edge", "closing edge left out"},
    {"from-original", "every side clips the original"},
    {"other-coordinate", "crossing with the other coordinate"},
    {"wrong-inside", "inside taken the wrong way"},
    {"y-upward", "y taken to grow upward"},
    {"strict-inside", "a corner on a side taken as outside"},
    {"side-reversed", "one side's inside taken the wrong way"},
    {"integer-crossing", "the crossing in whole numbers"},
    {"slope-inverted", "the crossing's slope upside down"},
    {"touch-crosses", "a touch taken as a crossing"},
    {"last-dropped", "each side's last corner left out"},
    {"not-reset", "the list not emptied between sides"},
    {"other-direction", "the corners the other way round"},
    {"too-few-decimals", "too few decimals"},
    {"side-order", "sides in another order"},
    {"textbook-rule", "textbook rule"},
};
const int nsutherland_hodgman_mistakes = sizeof sutherland_hodgman_mistakes / sizeof *sutherland_hodgman_mistakes;

namespace {

const int program_order[4] = {0, 1, 2, 3};

// The mistakes of the textbook's faulty variants, by variant.
const char *const variant_mistake[Variants] = {
    "",           "enter-order",   "no-closing-edge",  "from-original",    "other-coordinate", "wrong-inside",
    "y-upward",   "strict-inside", "side-reversed",    "side-reversed",    "side-reversed",    "side-reversed",
    "integer-crossing", "slope-inverted", "touch-crosses", "last-dropped", "not-reset",   "other-direction"};

// A side's polygon as a student's program wrote it.
struct Written {
    int seen = 0;
    std::string text;                  // after the colon, as written
    std::vector<std::string> corners;  // its corners as written
    Chain real;                        // the same in real numbers, for the textbook rule
    Chain distinct;                    // and without its repeated corners (Distinct)
    std::vector<Point> single;         // read as floats, for the exact rule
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

// Reads the corners "X,Y" of a side's line, blank-separated, into line. Returns ""
// or the corner, as written, that does not read.
std::string ReadLineCorners(const std::string &text, Written *line) {
    std::vector<AnswerCorner> corners;
    std::string bad = read_answer_corners(text, corners);
    for (const AnswerCorner &c : corners) {
        line->corners.push_back(c.text);
        line->real.push_back({c.x, c.y, 0});
        line->single.push_back(c.single);
    }
    return bad;
}

// Within 0.01. The same infinities, and two NaNs, count as the same too:
// a faulty variant divides by zero where the student's program does.
bool Near(long double a, long double b, long double within = 0.01L) {
    return a == b || fabsl(a - b) <= within || (std::isnan(a) && std::isnan(b));
}
bool Near(const Vertex &a, const Vertex &b, long double within = 0.01L) {
    return Near(a.x, b.x, within) && Near(a.y, b.y, within);
}
// To the bit, for the exact rule; a NaN of the rule's own (an edge too
// steep for its slope in single precision, against a side line at 0) is
// read back from the "nan" that %.9g writes as a NaN too.
bool Same(long double a, long double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The polygon without consecutive corners that repeat one another, the last
// and the first included.
Chain Distinct(const Chain &c) {
    Chain d;
    for (const Vertex &v : c)
        if (d.empty() || !Near(d.back(), v)) d.push_back(v);
    while (d.size() > 1 && Near(d.back(), d.front())) d.pop_back();
    return d;
}

// Reads the side lines of an answer. Returns whether they read; else the
// verdict's failure says why.
bool ReadAnswer(const std::string &answer, Written lines[4], Verdict::Failure &failure) {
    if (answer.empty()) {
        failure.reason = "nothing";
        return false;
    }
    for (size_t at = 0; at < answer.size();) {
        size_t end = std::min(answer.find('\n', at), answer.size());
        std::string line = answer.substr(at, end - at);
        at = end + 1;
        for (int k = 0; k < 4; ++k) {
            std::string name = std::string(Side[k]) + ":";
            if (line.compare(0, name.size(), name)) continue;
            if (lines[k].seen++) {
                failure.reason = "twice";
                failure.line = Side[k];
                return false;
            }
            lines[k].text = line.substr(name.size());
            std::string corner = ReadLineCorners(lines[k].text, &lines[k]);
            lines[k].distinct = Distinct(lines[k].real);
            if (!corner.empty()) {
                failure.reason = "unreadable";
                failure.line = Side[k];
                failure.corner = corner;
                return false;
            }
        }
    }
    for (int k = 0; k < 4; ++k)
        if (!lines[k].seen) failure.lines.push_back(Side[k]);
    if (failure.lines.empty()) return true;
    failure.reason = "missing";
    return false;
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

// By the textbook rule within 0.01 (or as far as told), the polygons given
// after Distinct; by the exact one to the bit, as they are. The student's,
// when of another length than the reference's, is turned by at most
// most_turns places: it differs wherever it is turned, and the search stays
// short however long it is.
const size_t most_turns = 4096;

Parting WhereTheyPart(const Chain &r, const Chain &s, bool exact, long double within = 0.01L) {
    auto same = [&](const Vertex &a, const Vertex &b) {
        return exact ? Same(a.x, b.x) && Same(a.y, b.y) : Near(a, b, within);
    };
    if (r.empty() || s.empty()) return {r.empty() && s.empty(), 0, s.empty() ? -1 : 0};
    size_t best = 0, most = 0, turns = r.size() == s.size() ? s.size() : std::min(s.size(), most_turns);
    for (size_t turn = 0; turn < turns; ++turn) {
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

// Whether two polygons agree by the textbook rule, each given after
// Distinct: of one size first, which answers at once for a student's line
// of any length.
bool Agree(const Chain &r, const Chain &s, long double within = 0.01L) {
    return r.size() == s.size() && WhereTheyPart(r, s, false, within).same;
}

// The labelled sides of a variant's passes: by the side each pass cut, or by
// the position of the pass when a program names its lines in the program's
// order whatever order it cuts in.
void Label(const Chain passes[4], const int order[4], bool by_side, Chain sides[4]) {
    for (int i = 0; i < 4; ++i) sides[by_side ? order[i] : i] = passes[i];
}

bool AllAgree(const Chain a[4], const Written lines[4], long double within = 0.01L) {
    for (int k = 0; k < 4; ++k)
        if (!Agree(Distinct(a[k]), lines[k].distinct, within)) return false;
    return true;
}

bool AllAgree(const Chain a[4], const Chain b[4]) {
    for (int k = 0; k < 4; ++k)
        if (!Agree(Distinct(a[k]), Distinct(b[k]))) return false;
    return true;
}

// Every mistake whose variant gives the student's answer (and differs from
// the reference there), into the verdict's fits.
void FitTheMistakes(const Chain &polygon, ClipWindow window, const Chain correct[4], const Written lines[4], Verdict &v) {
    for (int variant = Correct + 1; variant < Variants; ++variant) {
        Chain passes[4], sides[4];
        textbook_passes(polygon, window, variant, program_order, passes);
        Label(passes, program_order, true, sides);
        if (AllAgree(sides, lines) && !AllAgree(sides, correct))
            add_fit(v, {variant_mistake[variant], {},
                        variant >= TopReversed && variant <= LeftReversed ? Side[variant - TopReversed] : ""});
    }
    // The right corners, written with one decimal: within half a tenth.
    if (AllAgree(correct, lines, 0.0501L) && !AllAgree(correct, lines)) add_fit(v, {"too-few-decimals", {}, ""});
    int order[4] = {0, 1, 2, 3};
    while (std::next_permutation(order, order + 4)) {
        Chain passes[4], sides[4];
        textbook_passes(polygon, window, Correct, order, passes);
        for (bool by_side : {true, false}) {
            Label(passes, order, by_side, sides);
            if (AllAgree(sides, lines) && !AllAgree(sides, correct)) {
                Verdict::Fit fit = {"side-order", {}, ""};
                for (int k : order) fit.order.push_back(Side[k]);
                add_fit(v, fit);
            }
        }
    }
}

// The reference's decision lines of the edges around edge (from 1), round
// the polygon: the last edge comes before the first.
std::vector<std::string> Around(const std::vector<std::string> &explain, int edge) {
    std::vector<std::string> around;
    int n = (int)explain.size();
    for (int e = edge - 1; n && e <= edge + 1 && (int)around.size() < n; ++e) around.push_back(explain[((e - 1) % n + n) % n]);
    return around;
}

// This program's own rule on the case: each side's polygon closed, as
// --trace writes it, with the edge (from 1) that added each corner, and the
// decision lines. Its results are whole: the demonstration's lists, which
// hold Capacity corners, cut one longer, but no student's program has them.
struct Exact {
    std::vector<Point> side[4];
    std::vector<int> edge[4];
    std::vector<std::string> explain[4];
};

Exact ExactReference(const Trial &t) {
    Clipped clipped = clip_polygon(t.input.polygon, t.input.window, INT_MAX, true);
    Exact exact;
    for (int k = 0; k < 4; ++k) {
        for (const Decision &d : clipped.decisions[k]) {
            exact.explain[k].push_back(decision_line(d));
            for (int i = 0; i < d.n; ++i)
                if (d.fits[i]) exact.edge[k].push_back(d.j + 1);
        }
        exact.side[k] = clipped.sides[k];
        if (!exact.side[k].empty()) exact.edge[k].push_back(exact.edge[k][0]);
    }
    return exact;
}

// A polygon closed as --trace writes it, open, with the edge that added
// each corner when known. One whose last corner is not its first is taken
// whole.
Chain Open(const std::vector<Point> &closed, const std::vector<int> &edges) {
    Chain c;
    size_t n = closed.size();
    if (n > 1 && Same(closed[n - 1].x, closed[0].x) && Same(closed[n - 1].y, closed[0].y)) --n;
    for (size_t i = 0; i < n; ++i) c.push_back({closed[i].x, closed[i].y, i < edges.size() ? edges[i] : 0});
    return c;
}

std::string WindowText(ClipWindow w) {
    char s[32];
    snprintf(s, sizeof s, "%d,%d,%d,%d", w.left, w.top, w.right, w.bottom);
    return s;
}

}  // namespace

std::string sutherland_hodgman_question(const Trial &t) {
    std::string polygon;
    for (Point p : t.input.polygon) polygon += " " + Text(p);
    return "window: " + WindowText(t.input.window) + "\npolygon:" + polygon + "\n";
}

Verdict sutherland_hodgman_judge(const Trial &t, int rule, const std::string &answer) {
    Verdict v = verdict_on(t);
    Written lines[4];
    if (!ReadAnswer(answer, lines, v.failure)) {
        const size_t most = 240;
        v.wrote = answer.substr(0, most);
        v.wrote_more = answer.size() > most;
        return v;
    }

    Chain polygon = Open(t.input.polygon, {}), correct[4];
    std::vector<std::string> explain[4];
    textbook_passes(polygon, t.input.window, Correct, program_order, correct, explain);
    bool exact = rule == RuleExact;
    Exact own;
    if (exact) own = ExactReference(t);

    for (int k = 0; k < 4; ++k) {
        Chain r = exact ? Open(own.side[k], own.edge[k]) : Distinct(correct[k]);
        Chain s = exact ? Open(lines[k].single, {}) : lines[k].distinct;
        Parting p = WhereTheyPart(r, s, exact);
        if (p.same) continue;
        v.line = Side[k];
        v.yours_text = lines[k].text;
        v.yours = lines[k].corners;
        if (exact) {
            for (Point c : own.side[k]) v.reference.push_back(Text(c));
        } else {
            for (const Vertex &c : correct[k]) v.reference.push_back(Text(c));
            if (!correct[k].empty()) v.reference.push_back(Text(correct[k][0]));
        }
        v.at = p.at < r.size() ? (int)p.at + 1 : 0;
        v.first_yours = p.theirs < 0 ? "" : Text(s[p.theirs]);
        v.first_reference = p.at < r.size() ? Text(r[p.at]) : "";
        v.reference_edges = Around(exact ? own.explain[k] : explain[k],
                                   p.at < r.size() ? r[p.at].edge : r.empty() ? 1 : r.back().edge);
        FitTheMistakes(polygon, t.input.window, correct, lines, v);
        if (v.fits.empty() && exact && AllAgree(correct, lines)) add_fit(v, {"textbook-rule", {}, ""});
        return v;
    }
    v.agrees = true;
    return v;
}

std::string sutherland_hodgman_differs(const Verdict &v) { return "the " + v.line + " side differs"; }

std::string sutherland_hodgman_failed(const Verdict::Failure &f) {
    if (f.reason == "nothing") return "wrote nothing";
    if (f.reason == "twice") return "wrote two " + f.line + " lines";
    if (f.reason == "unreadable") {
        const size_t most = 240;
        std::string shown = escaped(f.corner.substr(0, most)) + (f.corner.size() > most ? "..." : "");
        return "wrote a " + f.line + " line that does not read: \"" + shown + "\" is not a corner X,Y";
    }
    std::string missing;
    for (const std::string &side : f.lines) missing += (missing.empty() ? "" : ", ") + side;
    return "wrote no line for the side " + missing + " (lines top:, right:, bottom:, left:)";
}

std::string sutherland_hodgman_said(const Verdict &v) {
    static const struct {
        const char *mistake, *sentence;
    } sentences[] = {
        {"enter-order", "When an edge enters the window, your program adds the edge's end before the crossing "
                        "point: the crossing point comes first, then the end. (This program's own rule adds each "
                        "corner inside with the edge that starts there, not the one that ends there: the same "
                        "polygon.)"},
        {"no-closing-edge", "Your program leaves out the closing edge, from the last corner back to the first: a "
                            "polygon's last corner joins its first."},
        {"from-original", "Every side of your program clips the original polygon: each side clips what the side "
                          "before it left."},
        {"other-coordinate", "Your program computes the crossing point with the other coordinate, as for a side "
                             "line of the other direction: a horizontal side line fixes y and the crossing's x "
                             "comes from the edge's slope, a vertical one the other way round."},
        {"wrong-inside", "Your program takes the inside of every side the wrong way: the window lies below the top "
                         "side, left of the right side, above the bottom side and right of the left side."},
        {"y-upward", "Your program takes y to grow upward: on the screen y grows downward, so the top side is the "
                     "line y = top with the window below it, y >= top, and the bottom side y = bottom with the window "
                     "above it, y <= bottom. Look at the inside tests of those two sides."},
        {"strict-inside", "Your program takes a corner on a side line as outside: the window is closed, a corner on "
                          "the line lies inside (>= and <=, not > and <). Look at your inside test."},
        {"integer-crossing", "Your program computes the crossing point in whole numbers, its division cut toward "
                             "zero: the crossing of a slanted edge lies between pixels. Compute it in floating point "
                             "(double), the coordinates too."},
        {"slope-inverted", "Your program turns the edge's slope upside down: for a horizontal side line y = L the "
                           "crossing is x = Sx + (L - Sy) (Px - Sx) / (Py - Sy), the run over the rise; for a "
                           "vertical one the other way round. Look at the division in your crossing."},
        {"touch-crosses", "Your program takes an end on the side line as crossing it, so that an edge along the line "
                          "divides zero by zero (nan): an edge crosses only when one end lies inside and the other "
                          "outside. Look at the test that chooses the crossing."},
        {"last-dropped", "Your program leaves out each side's last corner: the loop that writes or keeps the "
                         "corners stops one short."},
        {"not-reset", "Your program adds each side's corners to the list of the side before: empty the list (set "
                      "its count to 0) before each side."},
        {"other-direction", "Your program writes the corners the other way round: each side's polygon keeps the "
                            "order of the polygon it clips, edge by edge."},
        {"too-few-decimals", "Your program writes too few decimals: the reference is compared within 0.01, so write "
                             "at least two, or %.9g as the program does."},
        {"textbook-rule", "Your answer follows the textbook algorithm in real numbers, not this program's own "
                          "rule, which rounds an edge's ends to whole pixels to tell whether it crosses a side line "
                          "and computes in single precision (see --explain)."},
    };
    if (v.mistake == "side-reversed")
        return "Your program takes the inside of the " + v.mistake_side +
               " side the wrong way, and of the others the right way: the window lies below the top side, left of "
               "the right side, above the bottom side and right of the left side. Look at the test of that one side.";
    if (v.mistake == "side-order") {
        std::string order;
        for (const std::string &side : v.order) order += (order.empty() ? "" : ", ") + side;
        return "Your program takes the sides in another order, " + order +
               ": top, right, bottom, left is the order, each side clipping what the one before left.";
    }
    for (const auto &s : sentences)
        if (v.mistake == s.mistake) return s.sentence;
    return "";
}

}  // namespace clipdemo
