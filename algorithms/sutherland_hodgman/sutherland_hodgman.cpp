// Sutherland-Hodgman's row of the table of algorithms.
#include "sutherland_hodgman.h"

#include "explanation.h"
#include "rule.h"

namespace clipdemo {

namespace {

const char *const pictures[] = {"polygon", "top", "right", "bottom", "left"};

// The program's own rule on the polygon, as its lists hold it: each side's
// picture with its edges' decision and why lines.
std::vector<Step> Steps(const std::vector<Point> &polygon, ClipWindow window) {
    Clipped clipped = clip_polygon(polygon, window, Capacity - 1, true);
    std::vector<Step> steps;
    for (int k = 0; k < 4; ++k) {
        Step step = {Side[k], clipped.sides[k], {}};
        for (const Decision &d : clipped.decisions[k]) {
            step.lines.push_back(decision_line(d));
            step.lines.push_back(why_line(d));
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
    pictures,
    sizeof pictures / sizeof *pictures,
    named_cases,
    nnamed_cases,
    hard_polygons,
    nhard_polygons,
    sutherland_hodgman_mistakes,
    nsutherland_hodgman_mistakes,
    Steps,
    sutherland_hodgman_question,
    sutherland_hodgman_judge,
    sutherland_hodgman_said,
};

}  // namespace clipdemo
