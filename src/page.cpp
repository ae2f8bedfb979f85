// What the web page's module exports besides main, for the page's Cases
// menu and its Check my answer.
#include <cstdio>
#include <string>

#include "../checker/check.h"
#include "../checker/report.h"
#include "../inputs/corners.h"
#include "../inputs/segments.h"
#include "../platform/screen/graphics.h"
#include "clipdemo.h"

using namespace clipdemo;

// The named cases as --case=list prints them.
extern "C" [[gnu::used]] const char *clipdemo_case_list(void) {
    static std::string list;
    list = CaseList();
    return list.c_str();
}

// The most bytes of an answer the page has judged, as --check takes of a
// student's program's output: the page refuses a longer one before it
// copies it here, which judges any length.
extern "C" [[gnu::used]] size_t clipdemo_answer_limit(void) { return answer_limit; }

// A student's answer judged: the window "X1,Y1,X2,Y2", what the cycle
// clips as the chosen algorithm takes it (a polygon clipper's corners
// "X,Y X,Y ..." closed as --trace writes them, a line clipper's segments
// "X1,Y1 X2,Y2; ..." as --segments takes them), the student's lines, and 1
// for the exact rule. Returns the verdict as one case of --check's JSON
// report, or {"refused": "window"}, {"refused": "polygon"} or {"refused":
// "segments"} when those do not read; until the next call.
extern "C" [[gnu::used]] const char *clipdemo_check_answer(const char *window, const char *given, const char *answer,
                                                            int exact) {
    static std::string result;
    Trial t = {"shown", {}};
    ClipWindow &w = t.input.window;
    char why[200];
    if (sscanf(window, "%hd,%hd,%hd,%hd", &w.left, &w.top, &w.right, &w.bottom) != 4)
        return (result = "{\"refused\": \"window\"}").c_str();
    if (algorithm->clips == ClipsSegments) {
        if (!read_segments(given, getmaxx(), getmaxy(), t.input.segments, why, sizeof why))
            return (result = "{\"refused\": \"segments\"}").c_str();
    } else if (!read_corners(given, Capacity, getmaxx(), getmaxy(), t.input.polygon, why, sizeof why) ||
               t.input.polygon.size() < 2) {
        return (result = "{\"refused\": \"polygon\"}").c_str();
    }
    result = verdict_json(algorithm->judge(t, exact ? RuleExact : RuleTextbook, answer));
    return result.c_str();
}
