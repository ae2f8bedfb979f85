// --check: a student's program run once per case, its answer judged, and
// the report of them all (report_text.cpp, report_json.cpp), the mistake
// named from every case; a run that would fail every case alike stops.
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

const int timeout_ms = 5000;  // for one case's answer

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
    Progress progress = {isatty(2) != 0, ""};
    ErrorRelay relay = {[](void *p) { static_cast<Progress *>(p)->hide(); },
                        [](void *p) { static_cast<Progress *>(p)->show(); }, &progress};
    // A quit ends the student's program first; so does the parent's end,
    // unless hang-ups were ignored from the start (nohup).
    struct sigaction hangup;
    sigaction(SIGHUP, nullptr, &hangup);
    catch_quit_signals();
    int parent = hangup.sa_handler == SIG_IGN ? -1 : parent_end();
    CommandRun command = {timeout_ms, answer_limit, {signal_fd(), parent}, progress.on ? &relay : nullptr};
    CheckRun run = {o.rule, trials.size(), "", o.command, timeout_ms, false};
    int quit = 0, late = 0;
    for (size_t i = 0; i < trials.size() && run.stopped.empty() && !(quit = Quit(parent)); ++i) {
        const Trial &t = trials[i];
        progress.at(i + 1, trials.size());
        std::string out, why;
        CommandEnd end = run_command(o.command, a.question(t), command, &out, &why);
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
        verdicts.push_back(v);
        // What every case to come would say too stops the check.
        late = end == CommandLate ? late + 1 : 0;
        run.stopped = end == CommandNotFound        ? "not-found"
                      : end == CommandNotExecutable ? "not-executable"
                      : late == 3                   ? "late"
                                                    : "";
    }
    release_quit_signals();
    if (parent >= 0) close(parent);
    // A quit leaves the progress line as it stood, finished, and writes what
    // was judged, without the last line; JSON only whole.
    if (quit)
        progress.finish();
    else
        progress.hide();
    Naming naming = name_mistakes(verdicts);
    run.quit = quit != 0;
    if (o.report == ReportText)
        printf("%s", check_text(a, run, verdicts, naming).c_str());
    else if (!quit)
        printf("%s", check_json(a, run, verdicts, naming).c_str());
    if (quit) return 128 + quit;
    int agree = 0;
    for (const Verdict &v : verdicts) agree += v.agrees;
    return agree == (int)trials.size() ? 0 : 1;
}

}  // namespace clipdemo
