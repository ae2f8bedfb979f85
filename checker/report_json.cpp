// A check's verdicts as JSON, the schema of docs/checking.md.
#include <nlohmann/json.hpp>

#include <cstdio>

#include "report.h"

namespace clipdemo {

namespace {

using json = nlohmann::ordered_json;

// Nine significant digits a coordinate, so (10, 2.5) becomes "10,2.5". A number takes at most 16
// characters in this format, so two of them, the comma and the terminator need 34 of the 40 bytes.
json Text(Point p) {
    char s[40];
    snprintf(s, sizeof s, "%.9g,%.9g", p.x, p.y);
    return s;
}

// A text, or null when it is empty.
json Maybe(const std::string &text) { return text.empty() ? json() : json(text); }

// One case as an object in which every key is always present: a json left unset stays null, so a
// reader tells "does not apply" from an empty value. The ordered json type writes the keys in the
// order listed here.
json Object(const Verdict &v) {
    json polygon, segments;
    if (!v.input.segments.empty() || !v.input.polygon.empty()) {
        // Segments win over a polygon: at most one of the two becomes an array, and with neither
        // both stay null. The first push_back turns the null into an array.
        if (v.input.segments.empty())
            for (Point p : v.input.polygon) polygon.push_back(Text(p));
        for (Segment s : v.input.segments) segments.push_back({Text(s.a), Text(s.b)});
    }
    const Verdict::Failure &f = v.failure;
    json failure;
    if (!f.reason.empty())
        failure = {{"reason", f.reason},
                   {"side", Maybe(f.line)},
                   {"sides", f.lines.empty() ? json() : json(f.lines)},
                   {"corner", Maybe(f.corner)},
                   {"said", Maybe(f.said)}};
    // The same test by which name_mistakes counts a case in differ: an answer that was compared
    // and found different, not a run that failed. Side, yours, reference and first_difference are
    // filled only then.
    bool differs = !v.agrees && f.reason.empty();
    json first;
    // An index of 0 is written as null.
    if (differs)
        first = {{"index", v.at ? json(v.at) : json()},
                 {"yours", Maybe(v.first_yours)},
                 {"reference", Maybe(v.first_reference)}};
    json mistake;
    if (!v.mistake.empty()) {
        mistake = {{"name", v.mistake}};
        // Order and side are added only when the mistake has them, so these keys, unlike the outer
        // ones, may be missing.
        if (!v.order.empty()) mistake["order"] = v.order;
        if (!v.mistake_side.empty()) mistake["side"] = v.mistake_side;
    }
    return {{"name", v.name},
            {"agrees", v.agrees},
            {"window", {v.input.window.left, v.input.window.top, v.input.window.right, v.input.window.bottom}},
            {"polygon", polygon},
            {"segments", segments},
            {"failure", failure},
            {"wrote", f.reason.empty() ? json() : json(v.wrote)},
            {"side", differs ? json(v.line) : json()},
            {"yours", differs ? json(v.yours) : json()},
            {"reference", differs ? json(v.reference) : json()},
            {"first_difference", first},
            {"mistake", mistake},
            {"reference_edges", v.reference_edges}};
}

// Bytes that are not UTF-8 (a student's program may write any) as U+FFFD.
std::string Dumped(const json &j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string verdict_json(const Verdict &v) { return Dumped(Object(v)); }

std::string check_json(const Algorithm &a, const CheckRun &run, const std::vector<Verdict> &verdicts,
                       const Naming &naming) {
    // Made an array outright, so that a check with no verdicts gives [] and not null.
    json cases = json::array();
    int agree = 0;
    for (const Verdict &v : verdicts) {
        cases.push_back(Object(v));
        agree += v.agrees;
    }
    json mistake;
    if (!naming.mistake.mistake.empty()) {
        mistake = {{"name", naming.mistake.mistake}};
        if (!naming.mistake.order.empty()) mistake["order"] = naming.mistake.order;
        if (!naming.mistake.side.empty()) mistake["side"] = naming.mistake.side;
        mistake["explains"] = naming.explains;
        mistake["differ"] = naming.differ;
    }
    // verdicts holds only the cases judged, so a check of 12 stopped after three late ones has a
    // total of 12 and a not_run of 9. The subtraction is unsigned: total must not be less than the
    // number of verdicts.
    return Dumped({{"algorithm", a.name},
                   {"rule", run.rule == RuleExact ? "exact" : "textbook"},
                   {"cases", cases},
                   {"agree", agree},
                   {"total", run.total},
                   {"not_run", run.total - verdicts.size()},
                   {"stopped", Maybe(run.stopped)},
                   {"mistake", mistake}}) +
           "\n";
}

}  // namespace clipdemo
