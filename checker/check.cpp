// --check: a student's program run once per case, its answer judged, and
// the report: the first difference in full and the further failing cases a
// line each, then how many cases agree; or every case as JSON.
#include "check.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#include "../inputs/corners.h"
#include "../platform/command.h"
#include "../platform/display.h"
#include "report.h"

namespace clipdemo {

namespace {

const int timeout_ms = 5000;          // for one case's answer
const size_t output_limit = 1 << 20;  // bytes of one case's answer
const int further = 10;               // failing cases listed after the first

// A named case's polygon, closed, in its window or the one given.
Trial Named(const std::string &name, const NamedCase &c, const CheckOptions &o) {
    std::vector<Point> corners;
    char why[200];
    read_corners(c.corners, Capacity - 1, SCREEN_W - 1, SCREEN_H - 1, corners, why, sizeof why);
    corners.push_back(corners[0]);
    return {name, o.windowed ? o.window : c.window, corners};
}

// Clears the progress line on a terminal.
void Unsaid(bool progress) {
    if (progress) fprintf(stderr, "\r%*s\r", 40, "");
}

}  // namespace

std::vector<Trial> check_trials(const CheckOptions &o) {
    if (!o.polygon.empty()) return {{"the polygon", o.window, o.polygon}};
    const Algorithm &a = *o.algorithm;
    std::vector<Trial> trials;
    for (int i = 0; i < a.ncases; ++i) trials.push_back(Named(std::string("case ") + a.cases[i].name, a.cases[i], o));
    for (int k = 0; k < o.seeds; ++k) {
        unsigned s = (o.seed + k) % 65536;
        Random random = {s};
        trials.push_back({"seed " + std::to_string(s), o.window, random_polygon(random, o.frame, o.window)});
    }
    for (int i = 0; i < a.nhard; ++i)
        trials.push_back(Named(std::string("hard polygon ") + a.hard[i].name, a.hard[i], o));
    return trials;
}

int run_check(const CheckOptions &o) {
    const Algorithm &a = *o.algorithm;
    std::vector<Trial> trials = check_trials(o);
    std::vector<Verdict> verdicts;
    bool progress = isatty(2), text = o.report == ReportText;
    int agree = 0, listed = 0, failing = 0;
    for (size_t i = 0; i < trials.size(); ++i) {
        const Trial &t = trials[i];
        if (progress) fprintf(stderr, "\rclipdemo: case %zu of %zu", i + 1, trials.size());
        std::string out;
        char why[200];
        Verdict v;
        if (run_command(o.command, a.question(t), timeout_ms, output_limit, &out, why, sizeof why)) {
            v = a.judge(t, o.rule, out);
        } else {
            v = verdict_on(t);
            v.failure.reason = "run";
            v.failure.said = why;
            v.wrote = out.substr(0, 240);
            v.wrote_more = out.size() > 240;
        }
        agree += v.agrees;
        if (!text) {
            verdicts.push_back(v);
            continue;
        }
        if (v.agrees) continue;
        if (!failing++) {
            Unsaid(progress);
            printf("%s", verdict_report(a, v).c_str());
        } else if (listed < further) {
            Unsaid(progress);
            if (listed++ == 0) printf("further failing cases:\n");
            printf("  %s\n", verdict_line(a, v).c_str());
        }
        fflush(stdout);
    }
    Unsaid(progress);
    if (text) {
        if (failing > 1 + listed) printf("  and %d more\n", failing - 1 - listed);
        printf("%d of %zu cases agree\n", agree, trials.size());
    } else {
        printf("%s", check_json(a, o.rule, verdicts).c_str());
    }
    return agree == (int)trials.size() ? 0 : 1;
}

}  // namespace clipdemo
