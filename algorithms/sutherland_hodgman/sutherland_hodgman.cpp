// Sutherland-Hodgman's row of the table of algorithms.
#include "sutherland_hodgman.h"

#include <cstdio>

#include "explanation.h"
#include "rule.h"

namespace clipdemo {

namespace {

std::vector<std::string> Pictures(const Input &) { return {"polygon", Side[0], Side[1], Side[2], Side[3]}; }

// The program's own rule on the polygon, as its lists hold it: the polygon
// as given, then each side's picture with its edges' decision and why
// lines and its trace line. The demonstration draws its pictures itself.
std::vector<Step> Steps(const Input &input) {
    Clipped clipped = clip_polygon(input.polygon, input.window, Capacity - 1, true);
    std::vector<Step> steps = {{"polygon", {}, {"polygon:"}, {}, ""}};
    for (Point p : input.polygon) {
        char corner[40];
        snprintf(corner, sizeof corner, " %.9g,%.9g", p.x, p.y);
        steps[0].trace[0] += corner;
    }
    for (int k = 0; k < 4; ++k) {
        Step step = {Side[k], {}, {std::string(Side[k]) + ":"}, {}, ""};
        for (const Decision &d : clipped.decisions[k]) {
            step.lines.push_back(decision_line(d));
            step.lines.push_back(why_line(d));
        }
        step.lines.push_back(side_why_line(input.polygon.data(), (int)input.polygon.size(), input.window, k));
        for (Point p : clipped.sides[k]) {
            char corner[40];
            snprintf(corner, sizeof corner, " %.9g,%.9g", p.x, p.y);
            step.trace[0] += corner;
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace

const Algorithm sutherland_hodgman = {
    "sutherland-hodgman",
    "Sutherland-Hodgman",
    "a polygon clipped by one side of the window at a time: top, right, bottom, left",
    "I. E. Sutherland and G. W. Hodgman, Reentrant polygon clipping, Communications of the ACM 17(1), 1974",
    ClipsPolygon,
    named_cases,
    nnamed_cases,
    hard_polygons,
    nhard_polygons,
    "corner",
    "edges around it",
    sutherland_hodgman_mistakes,
    nsutherland_hodgman_mistakes,
    Pictures,
    Steps,
    sutherland_hodgman_question,
    sutherland_hodgman_judge,
    sutherland_hodgman_differs,
    sutherland_hodgman_failed,
    sutherland_hodgman_said,
};

}  // namespace clipdemo
