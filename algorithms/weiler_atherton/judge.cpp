// A student's pieces for one case against the reference's: the "piece:"
// lines read, each piece matched whatever its order, its first corner and
// its direction, by the textbook rule within 0.01 or by this program's own
// rule to the bit; where they first differ, and the mistake a faulty walk
// of the textbook's shows; as the fields of a verdict.
#include <algorithm>
#include <cmath>

#include "../../platform/system/say.h"
#include "../answer_corners.h"
#include "../sutherland_hodgman/sutherland_hodgman.h"
#include "explanation.h"
#include "rule.h"
#include "weiler_atherton.h"

namespace clipdemo {

const Mistake weiler_atherton_mistakes[] = {
    {"window-backwards", "the window walked counterclockwise"},
    {"entering-swapped", "entering and leaving swapped"},
    {"piece-not-closed", "the last walk along the window left out"},
    {"window-corners-skipped", "the window's corners left out"},
    {"textbook-rule", "textbook rule"},
};
const int nweiler_atherton_mistakes = sizeof weiler_atherton_mistakes / sizeof *weiler_atherton_mistakes;

namespace {

// The mistakes of the faulty walks, by variant.
const char *const variant_mistake[WalkVariants] = {"", "window-backwards", "entering-swapped", "piece-not-closed",
                                                   "window-corners-skipped"};

// A piece as a student's program wrote it.
struct Written {
    std::string text;                  // after the colon, as written
    std::vector<std::string> corners;  // as written
    std::vector<Xy<long double>> real;
    std::vector<Xy<float>> single;
};

// Reads the corners "X,Y" of a piece's line. Returns "" or the corner, as
// written, that does not read.
std::string ReadCorners(const std::string &text, Written *piece) {
    std::vector<AnswerCorner> corners;
    std::string bad = read_answer_corners(text, corners);
    for (const AnswerCorner &c : corners) {
        piece->corners.push_back(c.text);
        piece->real.push_back({c.x, c.y});
        piece->single.push_back({c.single.x, c.single.y});
    }
    return bad;
}

// Reads the "piece:" lines of an answer; no line is no piece. Returns
// whether they read; else the failure says why.
bool ReadAnswer(const std::string &answer, std::vector<Written> &pieces, Verdict::Failure &failure) {
    const std::string name = "piece:";
    for (size_t at = 0; at < answer.size();) {
        size_t end = std::min(answer.find('\n', at), answer.size());
        std::string line = answer.substr(at, end - at);
        at = end + 1;
        if (line.compare(0, name.size(), name)) continue;
        Written piece;
        piece.text = line.substr(name.size());
        std::string corner = ReadCorners(piece.text, &piece);
        if (!corner.empty()) {
            failure.reason = "unreadable";
            failure.line = "piece " + std::to_string(pieces.size() + 1);
            failure.corner = corner;
            return false;
        }
        pieces.push_back(piece);
    }
    return true;
}

bool Near(long double a, long double b) { return a == b || fabsl(a - b) <= 0.01L; }

// Whether two corners are one: within 0.01 by the textbook rule, to the
// bit by the exact one.
template <class T>
bool One(Xy<T> a, Xy<T> b, bool exact) {
    return exact ? a.x == b.x && a.y == b.y : Near(a.x, b.x) && Near(a.y, b.y);
}

// A ring, open, without corners that repeat the one before, the last
// against the first too.
template <class T>
std::vector<Xy<T>> Open(const std::vector<Xy<T>> &points, bool exact) {
    std::vector<Xy<T>> ring;
    for (Xy<T> p : points)
        if (ring.empty() || !One(ring.back(), p, exact)) ring.push_back(p);
    while (ring.size() > 1 && One(ring.back(), ring.front(), exact)) ring.pop_back();
    return ring;
}

// The student's ring s laid over the reference's r, turned and perhaps
// reversed to where most corners meet: s's corner at r's place i is
// s[(turn + step * i) mod n], round and round where s is the shorter.
struct Laid {
    size_t turn;
    int step;
    size_t met;
};

template <class T>
Laid Lay(const std::vector<Xy<T>> &r, const std::vector<Xy<T>> &s, bool exact) {
    Laid best = {0, 1, 0};
    size_t n = s.size();
    for (int step : {1, -1})
        for (size_t turn = 0; turn < n; ++turn) {
            size_t met = 0;
            for (size_t i = 0; i < r.size(); ++i) met += One(r[i], s[(turn + (step > 0 ? i : n - i % n)) % n], exact);
            if (met > best.met) best = {turn, step, met};
        }
    return best;
}

template <class T>
Xy<T> Under(const std::vector<Xy<T>> &s, const Laid &l, size_t i) {
    size_t n = s.size();
    return s[(l.turn + (l.step > 0 ? i : n - i % n)) % n];
}

template <class T>
bool Same(const std::vector<Xy<T>> &r, const std::vector<Xy<T>> &s, bool exact) {
    return r.size() == s.size() && !r.empty() && Lay(r, s, exact).met == r.size();
}

// The reference's pieces, open, matched by the student's: for each
// reference piece the student's piece that is it, -1 for none; each
// student's piece matched at most once.
template <class T>
std::vector<int> Match(const std::vector<std::vector<Xy<T>>> &reference, const std::vector<std::vector<Xy<T>>> &student,
                       bool exact, std::vector<bool> &used) {
    std::vector<int> match;
    used.assign(student.size(), false);
    for (const std::vector<Xy<T>> &r : reference) {
        int found = -1;
        for (size_t s = 0; s < student.size() && found < 0; ++s)
            if (!used[s] && Same(r, student[s], exact)) found = (int)s;
        if (found >= 0) used[found] = true;
        match.push_back(found);
    }
    return match;
}

template <class T>
std::vector<std::vector<Xy<T>>> Rings(const std::vector<std::vector<Xy<T>>> &pieces, bool exact) {
    std::vector<std::vector<Xy<T>>> rings;
    for (const std::vector<Xy<T>> &p : pieces) rings.push_back(Open(p, exact));
    return rings;
}

// Whether the student's pieces are these, in real numbers within 0.01.
bool Agrees(const std::vector<std::vector<Xy<long double>>> &pieces, const std::vector<Written> &written) {
    std::vector<std::vector<Xy<long double>>> student;
    for (const Written &w : written) student.push_back(Open(w.real, false));
    std::vector<bool> used;
    std::vector<int> match = Match(Rings(pieces, false), student, false, used);
    return std::count(match.begin(), match.end(), -1) == 0 && match.size() == student.size();
}

bool SamePieces(const std::vector<std::vector<Xy<long double>>> &a, const std::vector<std::vector<Xy<long double>>> &b) {
    std::vector<bool> used;
    std::vector<int> match = Match(Rings(a, false), Rings(b, false), false, used);
    return std::count(match.begin(), match.end(), -1) == 0 && a.size() == b.size();
}

// The verdict's fields of the first difference, by the rule's reference.
template <class T>
void Difference(const WeilerAtherton<T> &reference, const std::vector<Written> &written,
                const std::vector<std::vector<Xy<T>>> &student, bool exact, Verdict &v) {
    std::vector<std::vector<Xy<T>>> rings = Rings(reference.pieces, exact);
    std::vector<bool> used;
    std::vector<int> match = Match(rings, student, exact, used);
    size_t k = std::find(match.begin(), match.end(), -1) - match.begin();
    // The student's piece most like it, of those left; or, with every
    // reference piece matched, the first of the student's left over.
    int theirs = -1;
    size_t most = 0;
    for (size_t s = 0; s < student.size(); ++s) {
        if (used[s]) continue;
        size_t met = k < rings.size() ? Lay(rings[k], student[s], exact).met : 1;
        if (theirs < 0 || met > most) theirs = (int)s, most = met;
        if (k >= rings.size()) break;
    }
    v.line = "piece " + std::to_string(k + 1);
    if (theirs >= 0) {
        v.yours_text = written[theirs].text;
        v.yours = written[theirs].corners;
    }
    if (k >= rings.size()) {  // one piece too many
        v.at = 0;
        v.first_yours = xy_text(student[theirs][0]);
        v.reference_edges = crossing_lines(reference);
        return;
    }
    for (Xy<T> c : reference.pieces[k]) v.reference.push_back(xy_text(c));
    // The first corner that differs: the first after one that agrees, the
    // student's laid where most meet; past the reference's last when all of
    // it met and the student's has more.
    const std::vector<Xy<T>> &r = rings[k];
    size_t at = 0;
    if (theirs >= 0 && !student[theirs].empty()) {
        const std::vector<Xy<T>> &s = student[theirs];
        Laid laid = Lay(r, s, exact);
        auto meets = [&](size_t i) { return One(r[i], Under(s, laid, i), exact); };
        if (laid.met == r.size()) {
            at = r.size();
        } else if (laid.met) {
            while (!(meets(at) && !meets((at + 1) % r.size()))) ++at;
            at = (at + 1) % r.size();
        }
        if (at < r.size() || s.size() > r.size()) v.first_yours = xy_text(Under(s, laid, at));
    }
    v.at = at < r.size() ? (int)at + 1 : 0;
    if (at < r.size()) v.first_reference = xy_text(r[at]);
    v.reference_edges.clear();
    for (size_t w = 0; w < reference.walks.size(); ++w)
        if (reference.walks[w].piece == (int)k) v.reference_edges = walk_lines(reference, (int)w);
    if (reference.walks.empty()) v.reference_edges = crossing_lines(reference);
}

}  // namespace

// The same two lines as Sutherland-Hodgman's: the window and the polygon.
std::string weiler_atherton_question(const Trial &t) { return sutherland_hodgman_question(t); }

Verdict weiler_atherton_judge(const Trial &t, int rule, const std::string &answer) {
    Verdict v = verdict_on(t);
    std::vector<Written> written;
    if (!ReadAnswer(answer, written, v.failure)) {
        const size_t most = 240;
        v.wrote = answer.substr(0, most);
        v.wrote_more = answer.size() > most;
        return v;
    }
    const std::vector<Point> &polygon = t.input.polygon;
    ClipWindow w = t.input.window;
    bool exact = rule == RuleExact;
    WeilerAtherton<long double> textbook = weiler_atherton_clip<long double>(polygon, w);
    if (exact) {
        WeilerAtherton<float> own = weiler_atherton_clip<float>(polygon, w);
        std::vector<std::vector<Xy<float>>> student;
        for (const Written &p : written) student.push_back(Open(p.single, true));
        std::vector<bool> used;
        std::vector<int> match = Match(Rings(own.pieces, true), student, true, used);
        v.agrees = std::count(match.begin(), match.end(), -1) == 0 && student.size() == own.pieces.size();
        if (v.agrees) return v;
        Difference(own, written, student, true, v);
    } else {
        v.agrees = Agrees(textbook.pieces, written);
        if (v.agrees) return v;
        std::vector<std::vector<Xy<long double>>> student;
        for (const Written &p : written) student.push_back(Open(p.real, false));
        Difference(textbook, written, student, false, v);
    }
    for (int variant = WalkRight + 1; variant < WalkVariants; ++variant) {
        WeilerAtherton<long double> faulty = weiler_atherton_clip<long double>(polygon, w, variant);
        if (Agrees(faulty.pieces, written) && !SamePieces(faulty.pieces, textbook.pieces))
            add_fit(v, {variant_mistake[variant], {}, ""});
    }
    if (v.fits.empty() && exact && Agrees(textbook.pieces, written)) add_fit(v, {"textbook-rule", {}, ""});
    return v;
}

std::string weiler_atherton_differs(const Verdict &v) { return v.line + " differs"; }

std::string weiler_atherton_failed(const Verdict::Failure &f) {
    const size_t most = 240;
    std::string shown = escaped(f.corner.substr(0, most)) + (f.corner.size() > most ? "..." : "");
    return "wrote a piece: line for " + f.line + " that does not read: \"" + shown + "\" is not a corner X,Y";
}

std::string weiler_atherton_said(const Verdict &v) {
    static const struct {
        const char *mistake, *sentence;
    } sentences[] = {
        {"window-backwards", "Your program walks the window's outline counterclockwise: from a leaving crossing the "
                             "walk goes on clockwise, the way the polygon runs, to the next entering crossing; the "
                             "other way round it traces what lies outside the polygon."},
        {"entering-swapped", "Your program takes the entering crossings for leaving ones and the leaving for "
                             "entering: a walk starts where the polygon enters the window and follows the polygon "
                             "inside it, to where it leaves."},
        {"piece-not-closed", "Your program leaves out a piece's last walk along the window: from its last leaving "
                             "crossing the piece goes on along the window's outline, through the window's corners on "
                             "the way, back to the crossing it started from."},
        {"window-corners-skipped", "Your program goes along the window straight from a leaving crossing to the next "
                                   "entering one: the window's corners on the way are corners of the piece."},
        {"textbook-rule", "Your answer follows the algorithm in real numbers, not this program's own rule, which "
                          "stores every crossing in single precision (see --explain)."},
    };
    for (const auto &s : sentences)
        if (v.mistake == s.mistake) return s.sentence;
    return "";
}

}  // namespace clipdemo
