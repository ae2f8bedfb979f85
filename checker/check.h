// --check: a student's program run once per case of the chosen algorithm,
// its answer judged, the verdicts reported as text or JSON.
#pragma once

#include <cstddef>
#include <vector>

#include "../algorithms/algorithm.h"
#include "../inputs/random_polygon.h"

namespace clipdemo {

enum { ReportText, ReportJson };

// The most bytes of one case's answer --check reads, and so the most of a
// pasted answer the web page has judged.
inline constexpr size_t answer_limit = 1 << 20;

struct CheckOptions {
    const Algorithm *algorithm;
    const char *command;  // run as /bin/sh -c COMMAND
    int rule;             // RuleTextbook or RuleExact
    int report;           // ReportText or ReportJson
    int seeds;            // how many random polygons, after the named cases
    unsigned seed;        // the first one's seed
    FrameRect frame;      // the random polygons' frame
    ClipWindow window;    // the program's own window, or --window's
    bool windowed;        // --window given: its window replaces each case's own
    Input given;          // the one polygon (closed) or segments to check in place of the cases, or none
    const char *named;    // the named case that given is (--case's name), else null
};

// The cases in order: the algorithm's named cases, the seeds, its hard
// cases; or the one polygon or the segments given, "case NAME" when they
// are a named case's.
std::vector<Trial> check_trials(const CheckOptions &options);

// Runs the command on each trial and writes the report to standard output:
// as text, the first difference in full, the further failing cases a line
// each and how many agree; as JSON, every case. Returns the exit status: 0
// when every case agrees, 1 when one differs. A quit signal (SIGINT,
// SIGTERM, SIGHUP), or the parent's end as a hang-up, ends the student's
// program and the check: the terminal's modes given back and the progress
// line finished, it returns 128 + the signal's number.
int run_check(const CheckOptions &options);

}  // namespace clipdemo
