// The results as CSV (RFC 4180): a header row and one row per answer.
#pragma once

#include <string>
#include <vector>

namespace clipdemo {

struct ResultRow {
    int round = 0;
    std::string question, address;  // the follow address the question was asked at
    int answer = 0;
    bool revealed = false;
    int right = 0;  // the right answer, once revealed
    std::string student, time;
};

// The CSV of the rows in their order, lines ending in CRLF:
// round,question,address,step,answer,right,student,time, where step is the
// address's step= value and right is 1 or 0 once the round was revealed,
// empty before.
std::string results_csv(const std::vector<ResultRow> &rows);

// The value of the step= field of an address query ("?seed=3&step=4"
// gives "4"), or "" without one.
std::string step_of(const std::string &address);

// A field as RFC 4180 writes it: in double quotes, its quotes doubled, when
// it holds a comma, a quote or a line end; and one that a spreadsheet
// would take for a formula (beginning with =, +, -, @, a tab or a carriage
// return: a student id may begin with -) after a ' that keeps it text.
std::string csv_field(const std::string &text);

}  // namespace clipdemo
