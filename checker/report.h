// A check's verdicts rendered: as the command line says them, each a line
// for the list of further failing cases and a full report of a difference;
// and as JSON, for autograders and the web page.
#pragma once

#include <string>
#include <vector>

#include "../algorithms/algorithm.h"

namespace clipdemo {

std::string verdict_line(const Algorithm &algorithm, const Verdict &verdict);
// "" for a case that agrees.
std::string verdict_report(const Algorithm &algorithm, const Verdict &verdict);

// One case as an object of the JSON report's "cases".
std::string verdict_json(const Verdict &verdict);
// The whole check: {"algorithm", "rule", "cases", "agree", "total"}.
std::string check_json(const Algorithm &algorithm, int rule, const std::vector<Verdict> &verdicts);

}  // namespace clipdemo
