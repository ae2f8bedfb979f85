// What a student's answer to one case of a check came to, as fields: the
// command line's report, the JSON report and the web page each render it.
#pragma once

#include <string>
#include <vector>

#include "../geometry/point.h"

namespace clipdemo {

// One case of a check: what it clips.
struct Trial {
    std::string name;  // "case u", "seed 5", "hard polygon worked", "the polygon"
    Input input;
};

// How an answer is compared: with the textbook's reference within 0.01, or
// with this program's own rule to the bit.
enum { RuleTextbook, RuleExact };

struct Verdict {
    std::string name;  // the trial's
    Input input;
    bool agrees = false;
    // Why the answer could not be compared; reason empty when it could:
    // "nothing" (it wrote nothing), "twice" (two lines of one name),
    // "unreadable" (a corner of a line does not read), "missing" (lines
    // missing), "run" (the program failed, said says how).
    struct Failure {
        std::string reason;
        std::string line;                // twice, unreadable: the line's name
        std::vector<std::string> lines;  // missing: the lines' names
        std::string corner;              // unreadable: the corner as written
        std::string said;                // run: how it failed, in words
    } failure;
    std::string wrote;  // with a failure, what the program wrote (its first 240 bytes)
    bool wrote_more = false;  // and whether it wrote more
    // Where the answer differs: the line, the student's as written and its
    // corners, the reference's corners closed; the first corner that
    // differs, at its place in the reference (from 1; 0 when the student's
    // has more), each side's corner there ("" for none); the reference's
    // decision lines of the edges around it.
    std::string line;
    std::string yours_text;
    std::vector<std::string> yours, reference;
    int at = 0;
    std::string first_yours, first_reference;
    std::vector<std::string> reference_edges;
    // The mistake named: one whose faulty variant gives the student's
    // answer, by its name in the algorithm's table, "" for none; order: the
    // order of the lines for a mistake of order.
    std::string mistake;
    std::vector<std::string> order;
    std::string mistake_side;  // the side a mistake of one side names
    // Every mistake whose variant gives this answer, in the table's order:
    // a check names, for all its cases, the one that fits the most.
    struct Fit {
        std::string mistake;
        std::vector<std::string> order;
        std::string side;
        bool operator==(const Fit &) const = default;
    };
    std::vector<Fit> fits;
};

// Adds a fitting mistake, once; the first added is the one named.
inline void add_fit(Verdict &v, const Verdict::Fit &fit) {
    for (const Verdict::Fit &f : v.fits)
        if (f == fit) return;
    if (v.fits.empty()) v.mistake = fit.mistake, v.order = fit.order, v.mistake_side = fit.side;
    v.fits.push_back(fit);
}

// Names this fit of the verdict's as its mistake.
inline void name_fit(Verdict &v, const Verdict::Fit &fit) {
    v.mistake = fit.mistake, v.order = fit.order, v.mistake_side = fit.side;
}

// A verdict on the trial, nothing judged yet.
inline Verdict verdict_on(const Trial &t) {
    Verdict v;
    v.name = t.name;
    v.input = t.input;
    return v;
}

}  // namespace clipdemo
