// Weiler-Atherton's room: its row of the table of algorithms, and the
// parts of the room that the row is made of.
#pragma once

#include <string>

#include "../algorithm.h"

namespace clipdemo {

extern const Algorithm weiler_atherton;

// cases.cpp: the named cases, each line saying the pieces it gives, and
// the hard polygons of --check: the degenerate cases of the rule, a
// polygon running counterclockwise, many pieces, a sliver.
extern const NamedCase weiler_atherton_cases[];
extern const int nweiler_atherton_cases;
extern const NamedCase weiler_atherton_hard[];
extern const int nweiler_atherton_hard;

// --check's side of it (judge.cpp): the two lines a student's program
// reads, its "piece:" lines judged, the mistakes it names and their
// sentences.
std::string weiler_atherton_question(const Trial &trial);
Verdict weiler_atherton_judge(const Trial &trial, int rule, const std::string &answer);
std::string weiler_atherton_differs(const Verdict &verdict);
std::string weiler_atherton_failed(const Verdict::Failure &failure);
std::string weiler_atherton_said(const Verdict &verdict);
extern const Mistake weiler_atherton_mistakes[];
extern const int nweiler_atherton_mistakes;

}  // namespace clipdemo
