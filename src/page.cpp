// What the web page's module exports besides main, for the page's Cases
// menu and its Check my answer.
#include <cstdio>
#include <string>

#include "../checker/report.h"
#include "../inputs/corners.h"
#include "../platform/screen/graphics.h"
#include "clipdemo.h"

using namespace clipdemo;

// The named cases as --case=list prints them.
extern "C" [[gnu::used]] const char *clipdemo_case_list(void) {
    static std::string list;
    list = CaseList();
    return list.c_str();
}

// A student's answer judged: the window "X1,Y1,X2,Y2", the polygon's
// corners "X,Y X,Y ..." closed as --trace writes them, the student's lines,
// and 1 for the exact rule. Returns the verdict as one case of --check's
// JSON report, or {"refused": "window"} or {"refused": "polygon"} when
// those do not read; until the next call.
extern "C" [[gnu::used]] const char *clipdemo_check_answer(const char *window, const char *polygon,
                                                            const char *answer, int exact) {
    static std::string result;
    Trial t = {"shown", {}};
    ClipWindow &w = t.input.window;
    std::vector<Point> &corners = t.input.polygon;
    char why[200];
    if (sscanf(window, "%hd,%hd,%hd,%hd", &w.left, &w.top, &w.right, &w.bottom) != 4)
        return (result = "{\"refused\": \"window\"}").c_str();
    if (!read_corners(polygon, Capacity, getmaxx(), getmaxy(), corners, why, sizeof why) || corners.size() < 2)
        return (result = "{\"refused\": \"polygon\"}").c_str();
    result = verdict_json(algorithm->judge(t, exact ? RuleExact : RuleTextbook, answer));
    return result.c_str();
}
