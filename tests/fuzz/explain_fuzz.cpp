// --window and --explain on any window text and any polygon: a window the
// option takes is the one its numbers say, however many leading zeros they
// carry, and with it each side's edge lines join to the side's trace line:
// the corners the edges added, in order, are the corners the side kept. The
// algorithm's steps, the pure passes on the polygon and the window, make
// the same lines and the same polygons as the shared lists.
//
// The input is the value of --window up to the first newline, then pairs
// of floats, the polygon's corners, folded into the screen.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "src/clipdemo.h"

using namespace clipdemo;

namespace {

void check(bool holds, const char *what, const std::string &text) {
    if (holds) return;
    dprintf(2, "%s\n%s\n", what, text.c_str());  // stderr is /dev/null
    abort();
}

float fold(float v, float max) {
    if (!std::isfinite(v)) return 0;
    return std::fabs(std::fmod(v, max));
}

std::vector<std::string> words(const std::string &s) {
    std::istringstream in(s);
    std::vector<std::string> found;
    for (std::string w; in >> w;) found.push_back(w);
    return found;
}

// The corners an edge line "SIDE edge J: A B: CASE: CORNERS" added and that
// fit, and its two ends.
std::vector<std::string> added(const std::string &line, std::vector<std::string> &ends) {
    size_t first = line.find(": "), second = line.find(": ", first + 2), third = line.find(": ", second + 2);
    ends = words(line.substr(first + 2, second - first - 2));
    std::vector<std::string> all = words(line.substr(third + 2)), kept;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] == "nothing" || all[i] == "(left") continue;
        if (i + 1 < all.size() && all[i + 1] == "(left") continue;
        if (all[i] == "out)") continue;
        kept.push_back(all[i]);
    }
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // The refusals say why on stderr for every such input.
    if (FILE *null = fopen("/dev/null", "w")) stderr = null;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const uint8_t *newline = (const uint8_t *)memchr(data, '\n', size);
    if (!newline) return 0;
    std::string value((const char *)data, newline - data);
    value = value.c_str();  // an argument ends at its first zero byte
    std::string option = "--window=" + value;
    char program[] = "clipdemo", explain[] = "--explain";
    char *argv[] = {program, explain, option.data(), nullptr};
    trace = 0;
    windowed = 0;
    explaining = 0;
    if (Options(3, argv) != -1) {
        check(!windowed, "a refused window taken", value);
        return 0;
    }
    check(windowed && trace && explaining, "a window taken without its options", value);
    // The numbers as written, zeros and all, are the window's sides.
    const char *s = value.c_str();
    for (int i = 0; i < 4; ++i) {
        char *end;
        long v = strtol(s, &end, 10);
        check(v == bounds[i] && *end == (i < 3 ? ',' : '\0'), "a window other than its numbers", value);
        s = end + 1;
    }
    check(bounds[0] < bounds[2] && bounds[1] < bounds[3] && bounds[2] <= 639 && bounds[3] <= 479,
          "a window off the screen or inverted", value);

    size_t rest = size - (newline + 1 - data);
    int n = (int)(rest / 8);
    if (n < 3 || n > Capacity - 1) return 0;
    Frame();
    Window(bounds[0], bounds[1], bounds[2], bounds[3]);
    for (int i = 0; i < n; ++i) {
        float v[2];
        memcpy(v, newline + 1 + 8 * i, sizeof v);
        P[i] = {fold(v[0], 639), fold(v[1], 479)};
    }
    P[n] = P[0];
    Np = n + 1;
    // y1 is the C library's too.
    std::vector<Step> steps =
        algorithm->steps({Clipping(), {x1, clipdemo::y1, x2, y2}, std::vector<Point>(P, P + Np), {}});

    // The trace and the decisions, as the program writes them.
    char *text = nullptr;
    size_t length = 0;
    FILE *out = open_memstream(&text, &length), *saved = stdout;
    stdout = out;
    Trace("polygon");
    for (int k = 0; k < 4; ++k) {
        Cut(k);
        Np = nx;
        for (int i = 0; i < nx; ++i) P[i] = C[i];
        P[Np] = P[0];
        ++Np;
        Trace(Side[k]);
    }
    stdout = saved;
    fclose(out);
    std::string written(text, length);
    free(text);

    std::istringstream lines(written);
    std::string line;
    std::getline(lines, line);
    check(steps[0].trace == std::vector<std::string>{line}, "the algorithm's first step is not the polygon", written);
    std::vector<std::string> before = words(line.substr(line.find(':') + 1));
    for (int k = 0; k < 4; ++k) {
        std::vector<std::string> joined, decided;
        size_t edges = 0;
        std::string head = std::string(Side[k]) + " edge ";
        while (std::getline(lines, line) && !line.compare(0, head.size(), head)) {
            std::vector<std::string> ends, corners = added(line, ends);
            check(atoi(line.c_str() + head.size()) == (int)edges + 1, "edges out of order", written);
            check(edges + 1 < before.size() && ends.size() == 2 && ends[0] == before[edges] &&
                      ends[1] == before[edges + 1],
                  "an edge that is not the polygon's", written);
            joined.insert(joined.end(), corners.begin(), corners.end());
            decided.push_back(line);
            ++edges;
        }
        check(before.empty() || edges == before.size() - 1, "an edge left out", written);
        check(!line.compare(0, strlen(Side[k]) + 1, std::string(Side[k]) + ":"), "no side line", written);
        std::vector<std::string> after = words(line.substr(line.find(':') + 1));
        // The trace writes the list closed, the first corner again at its end.
        if (!joined.empty()) joined.push_back(joined[0]);
        check(joined == after, "the decisions do not join to the trace", written);
        before = after;

        std::vector<std::string> stepped;
        for (const std::string &l : steps[k + 1].lines)
            if (l.compare(0, 4, "why ")) stepped.push_back(l);
        check(steps[k + 1].name == Side[k] && stepped == decided && steps[k + 1].trace == std::vector<std::string>{line},
              "the algorithm's steps differ from the shared lists' passes", written);
    }
    return 0;
}
