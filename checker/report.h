// A check's verdicts rendered: as the command line says them, the first
// difference in full, the further failing cases a line each, the mistake
// named and a last line to hand in; and as JSON, for autograders and the
// web page.
#pragma once

#include <string>
#include <vector>

#include "../algorithms/algorithm.h"
#include "mistake_naming.h"

namespace clipdemo {

// How a check went, besides its verdicts.
struct CheckRun {
    int rule;             // RuleTextbook or RuleExact
    size_t total;         // the cases there were, run or not
    // "" or why the check stopped before its last case, the same for every
    // case to come: "not-found" (the shell's status 127), "not-executable"
    // (126), "late" (three cases in a row without an answer in time).
    std::string stopped;
    std::string command;  // the command as given, for the sentences of a stop
    int timeout_ms;       // a case's time
    bool quit;            // ended by a quit signal: no last line
};

std::string verdict_line(const Algorithm &algorithm, const Verdict &verdict);
// "" for a case that agrees.
std::string verdict_report(const Algorithm &algorithm, const Verdict &verdict);

// The whole check as text: the first failing case in full, the next ten a
// line each, the mistake named and, unless it quit, the line to hand in.
std::string check_text(const Algorithm &algorithm, const CheckRun &run, const std::vector<Verdict> &verdicts,
                       const Naming &naming);

// The line to hand in: the algorithm, the rule, how many cases agree, the
// mistake named and in how many of those that differ.
std::string hand_in_line(const Algorithm &algorithm, const CheckRun &run, const std::vector<Verdict> &verdicts,
                         const Naming &naming);

// One case as an object of the JSON report's "cases".
std::string verdict_json(const Verdict &verdict);
// The whole check: the schema of docs/checking.md.
std::string check_json(const Algorithm &algorithm, const CheckRun &run, const std::vector<Verdict> &verdicts,
                       const Naming &naming);

}  // namespace clipdemo
