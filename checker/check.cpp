// --check: a student's program run once per case, its answer judged, and
// the report: the first difference in full and the further failing cases a
// line each, then how many cases agree; or every case as JSON.
#include "check.h"

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "../inputs/corners.h"
#include "../inputs/segments.h"
#include "../platform/system/command.h"
#include "../platform/system/signals.h"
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

// The progress line, "clipdemo: case K of N" on standard error when it is
// a terminal, which the student's program's own standard error is passed
// on around.
struct Progress {
    bool on;
    std::string line;
    void show() {
        if (on) fprintf(stderr, "\r%s", line.c_str());
    }
    void hide() {
        if (on) fprintf(stderr, "\r%*s\r", (int)line.size(), "");
    }
    void at(size_t case_number, size_t cases) {
        line = "clipdemo: case " + std::to_string(case_number) + " of " + std::to_string(cases);
        show();
    }
    // At a quit, the line left as it stands, finished.
    void finish() {
        if (on) fputc('\n', stderr);
    }
};

// The quit that ends the check, if one came: a quit signal caught, or the
// parent's end (parent readable), taken as a hang-up.
int Quit(int parent) {
    if (int sig = take_quit_signal()) return sig;
    pollfd ended = {parent, POLLIN, 0};
    return parent >= 0 && poll(&ended, 1, 0) > 0 ? SIGHUP : 0;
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
    bool text = o.report == ReportText;
    Progress progress = {isatty(2) != 0, ""};
    ErrorRelay relay = {[](void *p) { static_cast<Progress *>(p)->hide(); },
                        [](void *p) { static_cast<Progress *>(p)->show(); }, &progress};
    // A quit ends the student's program first; so does the parent's end,
    // unless hang-ups were ignored from the start (nohup).
    struct sigaction hangup;
    sigaction(SIGHUP, nullptr, &hangup);
    catch_quit_signals();
    int parent = hangup.sa_handler == SIG_IGN ? -1 : parent_end();
    CommandRun run = {timeout_ms, output_limit, {signal_fd(), parent}, progress.on ? &relay : nullptr};
    int agree = 0, listed = 0, failing = 0, quit = 0;
    for (size_t i = 0; i < trials.size() && !(quit = Quit(parent)); ++i) {
        const Trial &t = trials[i];
        progress.at(i + 1, trials.size());
        std::string out, why;
        CommandEnd end = run_command(o.command, a.question(t), run, &out, &why);
        if ((quit = Quit(parent))) break;  // as it must after CommandStopped
        Verdict v;
        if (end == CommandAnswered) {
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
            progress.hide();
            printf("%s", verdict_report(a, v).c_str());
        } else if (listed < further) {
            progress.hide();
            if (listed++ == 0) printf("further failing cases:\n");
            printf("  %s\n", verdict_line(a, v).c_str());
        }
        fflush(stdout);
    }
    release_quit_signals();
    if (parent >= 0) close(parent);
    if (quit) {
        progress.finish();
        return 128 + quit;
    }
    progress.hide();
    if (text) {
        if (failing > 1 + listed) printf("  and %d more\n", failing - 1 - listed);
        printf("%d of %zu cases agree\n", agree, trials.size());
    } else {
        printf("%s", check_json(a, o.rule, verdicts).c_str());
    }
    return agree == (int)trials.size() ? 0 : 1;
}

}  // namespace clipdemo
