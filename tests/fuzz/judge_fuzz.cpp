// Sutherland-Hodgman's judge of --check and of the web page's Check my
// answer on any answer text, for any window and any polygon of up to 100
// corners on the screen (pairs of floats from the input, folded into it),
// by either rule: it reads any answer without a fault and gives a verdict
// whose fields agree with one another. Then the reference's own answer,
// its lines in another order among lines of other words, each side turned
// to start elsewhere, must agree, and with a side's line left out must say
// that line is missing.
//
// The input: a byte of flags (the lowest bit for the exact rule, the rest
// the turn), a byte for the number of corners, the window's four sides as
// 16-bit numbers, the corners, and the answer, the rest.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "algorithms/sutherland_hodgman/rule.h"
#include "algorithms/sutherland_hodgman/sutherland_hodgman.h"
#include "algorithms/sutherland_hodgman/textbook.h"

using namespace clipdemo;

namespace {

void check(bool holds, const char *what) {
    if (holds) return;
    fprintf(stderr, "%s\n", what);
    abort();
}

// v on the screen from 0 to max, as a corner of --polygon may be.
float fold(float v, float max) {
    if (!std::isfinite(v)) return 0;
    return std::fabs(std::fmod(v, max));
}

// The fields of a verdict, one with another.
void check_fields(const Trial &t, const Verdict &v) {
    check(v.name == t.name, "the verdict names another case");
    bool failed = !v.failure.reason.empty(), differs = !v.line.empty();
    check(!(v.agrees && (failed || differs || !v.mistake.empty())), "an answer that agrees with a difference");
    check(v.agrees || failed != differs, "a verdict neither agreeing, failed nor differing, or both");
    if (differs) {
        check(v.at >= 0 && (size_t)v.at <= v.reference.size(), "the first difference past the reference");
        check(v.at == 0 || !v.first_reference.empty(), "a first difference without the reference's corner");
    }
    if (v.failure.reason == "unreadable") check(!v.failure.corner.empty(), "an unreadable line without its corner");
    if (v.failure.reason == "missing") check(!v.failure.lines.empty(), "missing lines that name none");
}

std::string Text(const char *format, long double x, long double y) {
    char s[96];
    snprintf(s, sizeof s, format, x, y);
    return s;
}

// The reference's side lines, each its corners turned by turn places and
// closed, among other lines, the sides in another order; without the line
// of side left_out (-1 for none). The textbook's corners are written to
// read back as they are; the exact rule's as --trace writes them, which
// reads back to the bit.
std::string reference_answer(const Trial &t, bool exact, unsigned turn, int left_out) {
    Chain correct[4];
    const int order[4] = {0, 1, 2, 3};
    Chain open;
    for (size_t i = 0; i + 1 < t.input.polygon.size(); ++i) open.push_back({t.input.polygon[i].x, t.input.polygon[i].y, 0});
    textbook_passes(open, t.input.window, Correct, order, correct);
    Clipped own = clip_polygon(t.input.polygon, t.input.window, INT_MAX, false);
    std::string answer = "# the reference's lines\n";
    for (int k : {2, 0, 3, 1}) {
        if (k == left_out) continue;
        std::vector<std::string> corners;
        if (exact)
            for (size_t i = 0; i + 1 < own.sides[k].size(); ++i)
                corners.push_back(Text("%.9Lg,%.9Lg", own.sides[k][i].x, own.sides[k][i].y));
        else
            for (const Vertex &v : correct[k]) corners.push_back(Text("%.21Lg,%.21Lg", v.x, v.y));
        answer += std::string(Side[k]) + ":";
        for (size_t i = 0; i < corners.size(); ++i) answer += " " + corners[(i + turn) % corners.size()];
        if (!corners.empty()) answer += " " + corners[turn % corners.size()];
        answer += "\nsaid: side " + std::to_string(k) + "\n";
    }
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 10) return 0;
    bool exact = data[0] & 1;
    unsigned turn = data[0] >> 1;
    size_t n = 3 + data[1] % 98;
    if (size < 10 + 8 * n) return 0;
    int16_t sides[4];
    memcpy(sides, data + 2, sizeof sides);
    Trial t = {"fuzzed", {{sides[0], sides[1], sides[2], sides[3]}, {}, {}, {}}};
    for (size_t i = 0; i < n; ++i) {
        float v[2];
        memcpy(v, data + 10 + 8 * i, sizeof v);
        t.input.polygon.push_back({fold(v[0], 639), fold(v[1], 479)});
    }
    t.input.polygon.push_back(t.input.polygon[0]);
    std::string answer((const char *)data + 10 + 8 * n, size - 10 - 8 * n);
    int rule = exact ? RuleExact : RuleTextbook;

    check_fields(t, sutherland_hodgman_judge(t, rule, answer));

    Verdict own = sutherland_hodgman_judge(t, rule, reference_answer(t, exact, turn, -1));
    check_fields(t, own);
    check(own.agrees, "the reference's own answer does not agree");
    int left_out = turn % 4;
    Verdict missing = sutherland_hodgman_judge(t, rule, reference_answer(t, exact, turn, left_out));
    check(missing.failure.reason == "missing" && missing.failure.lines == std::vector<std::string>{Side[left_out]},
          "a line left out is not the one missing");
    return 0;
}
