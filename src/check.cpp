// --check: a student's program run once per case, its answer judged, the
// first difference reported in full and the further failing cases a line
// each, then how many cases agree.
#include <cstdio>
#include <string>
#include <unistd.h>

#include "../platform/system/command.h"
#include "../platform/system/say.h"
#include "check.h"

namespace clipdemo {

namespace {

const int timeout_ms = 5000;        // for one case's answer
const size_t output_limit = 1 << 20;  // bytes of one case's answer
const int further = 10;             // failing cases listed after the first

Trial Given(const std::string &name, const Point *corners, int n, const int16_t window[4]) {
    Trial t = {name, {window[0], window[1], window[2], window[3]}, std::vector<Point>(corners, corners + n)};
    return t;
}

// The cases in order: the named cases, the seeds, the hard polygons; or
// the one polygon given. --window's window replaces each case's own.
std::vector<Trial> Trials(void) {
    std::vector<Trial> trials;
    int16_t own[4];
    Frame();
    Window();
    own[0] = (int16_t)W[0].x, own[1] = (int16_t)W[0].y, own[2] = (int16_t)W[2].x, own[3] = (int16_t)W[2].y;
    const int16_t *window = windowed ? bounds : own;
    if (Nf) {
        trials.push_back(Given("the polygon", F, Nf, window));
        return trials;
    }
    char why[200];
    for (int i = 0; i < Nexamples; ++i) {
        int n = Corners(Examples[i].corners, why, sizeof why);
        F[n] = F[0];
        trials.push_back(Given(std::string("case ") + Examples[i].name, F, n + 1, windowed ? bounds : Examples[i].window));
    }
    Window(window[0], window[1], window[2], window[3]);  // the generator builds around it
    for (int k = 0; k < ncases; ++k) {
        unsigned s = (seed + k) % 65536;
        Srand(s);
        Generate();
        trials.push_back(Given("seed " + std::to_string(s), P, Np, window));
    }
    for (int i = 0; i < Nhard; ++i) {
        int n = Corners(Hard[i].corners, why, sizeof why);
        F[n] = F[0];
        trials.push_back(Given(std::string("hard polygon ") + Hard[i].name, F, n + 1, windowed ? bounds : Hard[i].window));
    }
    Nf = 0;
    return trials;
}

}  // namespace

int Check(void) {
    std::vector<Trial> trials = Trials();
    int progress = isatty(2), agree = 0, listed = 0, failing = 0;
    std::string first;
    for (size_t i = 0; i < trials.size(); ++i) {
        const Trial &t = trials[i];
        if (progress) fprintf(stderr, "\rclipdemo: case %zu of %zu", i + 1, trials.size());
        std::string out;
        char why[200];
        Verdict v = run_command(checking, Question(t), timeout_ms, output_limit, &out, why, sizeof why)
                        ? Judge(t, rule, out)
                        : Failed(t, why, out);
        if (v.agrees) {
            ++agree;
            continue;
        }
        if (!failing++) {
            first = v.report;
            if (progress) fprintf(stderr, "\r%*s\r", 40, "");
            printf("%s", first.c_str());
        } else if (listed < further) {
            if (listed++ == 0) {
                if (progress) fprintf(stderr, "\r%*s\r", 40, "");
                printf("further failing cases:\n");
            }
            if (progress) fprintf(stderr, "\r%*s\r", 40, "");
            printf("  %s\n", v.line.c_str());
        }
        fflush(stdout);
    }
    if (progress) fprintf(stderr, "\r%*s\r", 40, "");
    if (failing > 1 + listed) printf("  and %d more\n", failing - 1 - listed);
    printf("%d of %zu cases agree\n", agree, trials.size());
    EndUnlessWritten();
    return agree == (int)trials.size() ? 0 : 1;
}

}  // namespace clipdemo
