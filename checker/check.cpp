// --check: a student's program run once per case, its answer judged, and
// the report: the first difference in full and the further failing cases a
// line each, then how many cases agree; or every case as JSON.
#include "check.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#include "../inputs/corners.h"
#include "../inputs/segments.h"
#include "../platform/system/command.h"
#include "../platform/screen/screen.h"
#include "report.h"

namespace clipdemo {

namespace {

const int timeout_ms = 5000;          // for one case's answer
const size_t output_limit = 1 << 20;  // bytes of one case's answer
const int further = 10;               // failing cases listed after the first

// A named case's polygon, closed, or its segments, in its window or the
// one given.
Trial Named(const std::string &name, const NamedCase &c, const CheckOptions &o) {
    Trial t = {name, {o.windowed ? o.window : c.window, o.frame, {}, {}}};
    char why[200];
    if (o.algorithm->clips == ClipsSegments) {
        read_segments(c.given, SCREEN_W - 1, SCREEN_H - 1, t.input.segments, why, sizeof why);
    } else {
        read_corners(c.given, Capacity - 1, SCREEN_W - 1, SCREEN_H - 1, t.input.polygon, why, sizeof why);
        t.input.polygon.push_back(t.input.polygon[0]);
    }
    return t;
}

// Clears the progress line on a terminal.
void Unsaid(bool progress) {
    if (progress) fprintf(stderr, "\r%*s\r", 40, "");
}

}  // namespace

std::vector<Trial> check_trials(const CheckOptions &o) {
    if (!o.given.polygon.empty() || !o.given.segments.empty()) {
        std::string name = o.named                      ? std::string("case ") + o.named
                           : !o.given.polygon.empty() ? "the polygon"
                                                      : "the segments";
        return {{name, o.given}};
    }
    const Algorithm &a = *o.algorithm;
    std::vector<Trial> trials;
    for (int i = 0; i < a.ncases; ++i) trials.push_back(Named(std::string("case ") + a.cases[i].name, a.cases[i], o));
    for (int k = 0; k < o.seeds; ++k) {
        unsigned s = (o.seed + k) % 65536;
        Random random = {s};
        Trial t = {"seed " + std::to_string(s), {o.window, o.frame, {}, {}}};
        if (a.clips == ClipsSegments)
            t.input.segments = random_segments(random, o.frame, o.window);
        else
            t.input.polygon = random_polygon(random, o.frame, o.window);
        trials.push_back(t);
    }
    const char *hard = a.clips == ClipsSegments ? "hard segments " : "hard polygon ";
    for (int i = 0; i < a.nhard; ++i) trials.push_back(Named(hard + std::string(a.hard[i].name), a.hard[i], o));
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
