// The line clippers' shared parts: their cases, the names of their
// pictures, their trace lines, and judging a student's clipped segments.
#include "line_clipping.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../../platform/system/say.h"

namespace clipdemo {

// The program's own window, as Window() makes it on the 640 by 480 screen.
#define OWN 219, 164, 419, 314

// Gives the line clippers what they have in common: segments to show and to test, the names and
// marks of pictures, the text of questions and trace lines, and the judging of answers. An answer
// passes through ReadAnswer, which wants one readable line a segment, to segments_judge, which
// compares it with the clipper's own rule or its textbook form. At the first difference the judge
// fills in the verdict and tries the faulty variants on the whole answer. Segments are matched by
// position alone, so question, answer and reports must keep one order.
const NamedCase segment_cases[] = {
    {"kinds", "one of each: kept whole, beyond a side, passing by a corner, leaving, across",
     "250,200 380,280; 100,100 180,140; 150,200 260,100; 300,250 500,350; 100,240 600,240", {OWN}},
    {"corner", "through a corner from outside to outside: clipped to that one point",
     "169,214 269,114; 150,95 288,233", {OWN}},
    {"along", "along the sides: a point on a side is inside, so they are kept",
     "250,164 350,164; 419,200 419,300; 100,314 500,314", {OWN}},
    {"parallel", "vertical and horizontal: Liang-Barsky's p = 0, inside a side or outside it",
     "100,200 100,300; 300,100 300,400; 150,250 500,250; 150,120 500,120", {OWN}},
    {"both-ends", "cut at both ends: each end moved in turn",
     "150,180 500,300; 300,100 350,400; 120,330 480,150", {OWN}},
    {"no-length", "a segment of no length, inside and outside: a point is kept or not",
     "300,200 300,200; 100,100 100,100", {OWN}},
};
const int nsegment_cases = sizeof segment_cases / sizeof *segment_cases;

// The ends a thousandth of a pixel off a side tell the two ways of judging apart. 218.999,200 is
// moved to x = 219 and y = 200.0006 or so, which is within the 0.01 that Near allows of the end as
// given, so only the exact comparison notices an end left unmoved.
const NamedCase hard_segments[] = {
    {"along-top", "along the top side, beyond both its ends", "100,164 500,164", {OWN}},
    {"along-left", "along the left side, within it", "219,200 219,250", {OWN}},
    {"through-corner", "through the top left corner and on inside", "150,95 288,233", {OWN}},
    {"touching-corner", "touching the window at its bottom right corner only", "369,364 469,264", {OWN}},
    {"ending-on-side", "ending on the right side from outside", "500,250 419,250", {OWN}},
    {"no-length-inside", "a point inside", "300,200 300,200", {OWN}},
    {"no-length-on-side", "a point on the bottom side", "300,314 300,314", {OWN}},
    {"no-length-outside", "a point outside", "100,100 100,100", {OWN}},
    {"vertical-outside", "vertical, left of the window", "100,100 100,400", {OWN}},
    {"vertical-across", "vertical, across the window", "300,100 300,400", {OWN}},
    {"horizontal-outside", "horizontal, below the window", "100,400 500,400", {OWN}},
    {"horizontal-across", "horizontal, across the window", "100,250 500,250", {OWN}},
    {"near-left-outside", "an end a thousandth of a pixel left of the left side", "218.999,200 300,250", {OWN}},
    {"near-left-inside", "an end a thousandth of a pixel right of the left side", "219.001,200 100,250", {OWN}},
    {"near-top", "an end a thousandth of a pixel above the top side, the other below", "300,163.999 350,300",
     {OWN}},
    {"passing-corner", "passing a corner a pixel outside", "150,200 260,100", {OWN}},
    {"long-reject", "from above to the right, missing the window", "400,100 600,200", {OWN}},
};
const int nhard_segments = sizeof hard_segments / sizeof *hard_segments;

std::vector<std::string> segment_pictures(const Input &input) {
    // These names must stay equal to the ones the clippers' Steps give their pictures: "segments"
    // first, then "segment 1" and on.
    std::vector<std::string> names = {"segments"};
    for (size_t k = 1; k <= input.segments.size(); ++k) names.push_back("segment " + std::to_string(k));
    return names;
}

// k counts from 1, and 0 stands for the first picture, where nothing is clipped yet. With k = 2 of
// three segments, the first is drawn as already clipped, the second as the current one and the
// third as given. kept needs an entry for each segment up to k.
std::vector<Mark> segments_marks(const std::vector<Segment> &segments, const std::vector<Kept> &kept, size_t k) {
    std::vector<Mark> marks;
    for (size_t j = 0; j < segments.size(); ++j) {
        Segment s = segments[j];
        const Kept &c = kept[j];
        if (j + 1 > k || k == 0) {
            marks.push_back({Mark::Solid, 1, s.a, s.b, ""});
            continue;
        }
        int removed = j + 1 == k ? 4 : 7, solid = j + 1 == k ? 5 : 1;
        if (!c.kept) {
            marks.push_back({Mark::Dotted, removed, s.a, s.b, ""});
            continue;
        }
        // The removed parts run from each given end to the clipped end on the same side, so the
        // clipped segment must keep the direction of the given one. An end that was not moved
        // gives a dotted line of no length.
        marks.push_back({Mark::Dotted, removed, s.a, c.clipped.a, ""});
        marks.push_back({Mark::Dotted, removed, c.clipped.b, s.b, ""});
        marks.push_back({Mark::Solid, solid, c.clipped.a, c.clipped.b, ""});
    }
    return marks;
}

std::string point_text(Point p) {
    char s[40];
    // Nine significant digits bring a float back unchanged when read again, so a program that
    // reads the question starts from the same values as the rule.
    snprintf(s, sizeof s, "%.9g,%.9g", p.x, p.y);
    return s;
}

std::string segment_text(Segment s) { return point_text(s.a) + " " + point_text(s.b); }

std::string given_line(int k, Segment s) { return "segment " + std::to_string(k) + ": " + segment_text(s); }

std::string clipped_line(int k, bool kept, Segment s) {
    return "clipped " + std::to_string(k) + ": " + (kept ? segment_text(s) : "none");
}

std::string segments_question(const Trial &t) {
    const ClipWindow &w = t.input.window;
    char window[40];
    snprintf(window, sizeof window, "%d,%d,%d,%d", w.left, w.top, w.right, w.bottom);
    std::string q = std::string("window: ") + window + "\n";
    // The segments carry no number here: a program answers them in this order, and its k-th
    // clipped: line is taken for the k-th segment.
    for (Segment s : t.input.segments) q += "segment: " + segment_text(s) + "\n";
    return q;
}

namespace {

// One "clipped:" line of an answer: what follows the colon, its words, and
// its ends read in real numbers and as floats when it keeps a segment.
struct Answer {
    std::string text;
    std::vector<std::string> words;
    bool kept;
    // Compared within 0.01 against the textbook form; the floats below are compared bit for bit
    // against the clipper's own rule.
    RealPoint real[2];
    Point single[2];
};

// Reads the line's words: "none", or two corners "X,Y". Returns "" or the
// word, as written, that does not read.
std::string ReadAnswerLine(const std::string &text, Answer *a) {
    // The carriage return counts as a blank, so lines ending in CR LF read like the others.
    const char *blanks = " \t\r";
    for (size_t at = text.find_first_not_of(blanks); at != std::string::npos; at = text.find_first_not_of(blanks, at)) {
        size_t end = std::min(text.find_first_of(blanks, at), text.size());
        a->words.push_back(text.substr(at, end - at));
        at = end;
    }
    // Only a single word "none" means a rejected segment. "none none" goes on as two corners, and
    // the first fails for want of a comma.
    a->kept = !(a->words.size() == 1 && a->words[0] == "none");
    if (!a->kept) return "";
    if (a->words.size() != 2) return a->words.empty() ? text : a->words.size() > 2 ? a->words[2] : a->words[0];
    for (int i = 0; i < 2; ++i) {
        const char *s = a->words[i].c_str(), *comma = strchr(s, ',');
        char *x_end = nullptr, *y_end = nullptr;
        if (comma) {
            a->real[i] = {strtold(s, &x_end), strtold(comma + 1, &y_end)};
            a->single[i] = {strtof(s, nullptr), strtof(comma + 1, nullptr)};
        }
        // The X must end at the comma and the Y at the end of the word, so "219,164;" does not
        // read.
        if (!comma || x_end != comma || y_end == comma + 1 || *y_end || comma == s) return a->words[i];
    }
    return "";
}

// Reads the answer's "clipped:" lines, one a segment. Returns whether they
// read; else the failure says why.
bool ReadAnswer(const std::string &answer, size_t segments, std::vector<Answer> &answers, Verdict::Failure &f) {
    if (answer.empty()) {
        f.reason = "nothing";
        return false;
    }
    const std::string name = "clipped:";
    for (size_t at = 0; at < answer.size();) {
        size_t end = std::min(answer.find('\n', at), answer.size());
        std::string line = answer.substr(at, end - at);
        at = end + 1;
        // Other lines are passed over, so a program may print its working too. The name must begin
        // the line: a blank before it hides the line.
        if (line.compare(0, name.size(), name)) continue;
        Answer a;
        a.text = line.substr(name.size());
        std::string bad = ReadAnswerLine(a.text, &a);
        if (!bad.empty()) {
            f.reason = "unreadable";
            // The lines read so far give the number: after two good lines, a bad one is reported
            // for segment 3.
            f.line = "segment " + std::to_string(answers.size() + 1);
            f.corner = bad;
            return false;
        }
        answers.push_back(a);
    }
    // Looked at only after the whole answer is read, so an unreadable surplus line is reported as
    // unreadable and not as one too many.
    if (answers.size() > segments) {
        f.reason = "twice";
        f.line = "segment " + std::to_string(segments + 1);
        return false;
    }
    // Lines are counted, not recognised: with three segments and one line, segments 2 and 3 are
    // missing, even if the program left out the first.
    for (size_t k = answers.size(); k < segments; ++k) f.lines.push_back("segment " + std::to_string(k + 1));
    if (f.lines.empty()) return true;
    f.reason = "missing";
    return false;
}

// Equality comes first because the difference of two equal infinities is not a number and would
// fail the tolerance. Two NaNs count as near, so a variant that yields one can still match an
// answer that does.
bool Near(long double a, long double b) { return a == b || fabsl(a - b) <= 0.01L || (std::isnan(a) && std::isnan(b)); }
bool Near(RealPoint a, RealPoint b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// Whether the answer is the real-number clip, within 0.01.
bool Agrees(const RealClip &r, const Answer &a) {
    // Two rejections agree whatever their ends hold. Kept segments must have their ends in the
    // same order: the right segment written backwards does not agree.
    return r.kept == a.kept && (!r.kept || (Near(r.a, a.real[0]) && Near(r.b, a.real[1])));
}

std::string Text(long double v) {
    char s[32];
    snprintf(s, sizeof s, "%.9Lg", v);
    return s;
}

std::string Text(RealPoint p) { return Text(p.x) + "," + Text(p.y); }

RealPoint Real(Point p) { return {p.x, p.y}; }

}  // namespace

// Judges up to the first segment that differs and describes that one only, but looks for the
// mistake over all the segments, since one segment alone often fits several mistakes.
Verdict segments_judge(const LineClipper &clipper, const Algorithm &algorithm, const Trial &t, int rule,
                       const std::string &answer) {
    Verdict v = verdict_on(t);
    const std::vector<Segment> &segments = t.input.segments;
    const ClipWindow &w = t.input.window;
    std::vector<Answer> answers;
    if (!ReadAnswer(answer, segments.size(), answers, v.failure)) {
        const size_t most = 240;
        // Only the first 240 characters of an answer that could not be read are kept, with a flag
        // that there were more.
        v.wrote = answer.substr(0, most);
        v.wrote_more = answer.size() > most;
        return v;
    }
    // Variant 0 is the correct form; from 1 on, the variants follow the rows of the algorithm's
    // mistakes, so the clipper's enum and its table must keep the same order.
    auto textbook = [&](size_t k, int variant) {
        return clipper.textbook(Real(segments[k].a), Real(segments[k].b), w, variant);
    };
    for (size_t k = 0; k < segments.size(); ++k) {
        const Answer &a = answers[k];
        Segment own;
        // Made anew for each segment, because a clipper's rule may append to it, as
        // Cohen-Sutherland's does.
        std::vector<std::string> lines;
        // Run whichever way the answer is judged, since its lines explain the reference in the
        // verdict.
        bool own_kept = clipper.rule(segments[k], w, (int)k + 1, &own, &lines);
        RealClip r = textbook(k, 0);
        if (rule == RuleExact) r = {own_kept, Real(own.a), Real(own.b)};
        // The exact comparison is of bits, so an answer of -0 does not match 0.
        bool same = rule == RuleExact
                        ? own_kept == a.kept && (!own_kept || (!memcmp(&own.a, &a.single[0], sizeof own.a) &&
                                                               !memcmp(&own.b, &a.single[1], sizeof own.b)))
                        : Agrees(r, a);
        if (same) continue;
        v.line = "segment " + std::to_string(k + 1);
        v.yours_text = a.text;
        v.yours = a.words;
        v.reference = r.kept ? std::vector<std::string>{rule == RuleExact ? point_text(own.a) : Text(r.a),
                                                        rule == RuleExact ? point_text(own.b) : Text(r.b)}
                             : std::vector<std::string>{"none"};
        // The first end that differs; a segment against none at its first.
        int at = r.kept == a.kept && (rule == RuleExact ? !memcmp(&own.a, &a.single[0], sizeof own.a)
                                                        : Near(r.a, a.real[0]))
                     ? 1
                     : 0;
        // When both keep a segment and the first ends match, the second must be the one that
        // differs, or the two would have agreed. The verdict counts ends from 1.
        v.at = at + 1;
        v.first_yours = a.kept ? a.words[at] : "";
        v.first_reference = r.kept ? v.reference[at] : "";
        v.reference_edges = lines;
        // Each variant whose answers are the student's on every segment, and
        // not the correct ones on all.
        for (int variant = 1; variant < algorithm.nmistakes; ++variant) {
            bool all = true, differs = false;
            for (size_t j = 0; j < segments.size() && all; ++j) {
                RealClip faulty = textbook(j, variant), right = textbook(j, 0);
                all = Agrees(faulty, answers[j]);
                // A variant that clips this trial correctly throughout explains nothing.
                // Cohen-Sutherland's variants all reject the point 100,100 as the correct form
                // does, so none of them is named for it.
                differs |= faulty.kept != right.kept ||
                           (faulty.kept && !(Near(faulty.a, right.a) && Near(faulty.b, right.b)));
            }
            // Variant 1 is row 0 of the table. The loop stops short of the last row, the textbook
            // rule, which is no faulty variant and is tried separately below.
            if (all && differs) add_fit(v, {algorithm.mistakes[variant - 1].name, {}, ""});
        }
        // Only under the exact rule can the correct textbook form count as a difference: its
        // values may lie within 0.01 of the reference and still not be the same floats. It is
        // tried only if no mistake has been named.
        if (v.mistake.empty() && rule == RuleExact) {
            bool textbook_all = true;
            for (size_t j = 0; j < segments.size() && textbook_all; ++j) textbook_all = Agrees(textbook(j, 0), answers[j]);
            if (textbook_all) add_fit(v, {"textbook-rule", {}, ""});
        }
        return v;
    }
    // Reached only when no segment differed.
    v.agrees = true;
    return v;
}

std::string segments_differs(const Verdict &v) { return v.line + " differs"; }

std::string segments_failed(const Verdict::Failure &f) {
    if (f.reason == "nothing") return "wrote nothing";
    if (f.reason == "twice") return "wrote more clipped: lines than segments, from one for " + f.line;
    if (f.reason == "unreadable") {
        const size_t most = 240;
        // Cut before escaping, so the limit counts the characters the student wrote and no escape
        // is cut in half.
        std::string shown = escaped(f.corner.substr(0, most)) + (f.corner.size() > most ? "..." : "");
        return "wrote a clipped: line for " + f.line + " that does not read: \"" + shown +
               "\" is neither none nor one of two ends X,Y";
    }
    // What remains is "missing", the one reason that fills f.lines.
    std::string missing;
    for (const std::string &line : f.lines) missing += (missing.empty() ? "" : ", ") + line;
    return "wrote no clipped: line for " + missing + " (a line clipped: X1,Y1 X2,Y2 or clipped: none for each)";
}

}  // namespace clipdemo
