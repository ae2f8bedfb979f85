// The cycle of an algorithm that the demonstration does not draw itself:
// what it clips, then each of its pictures drawn from the algorithm's steps
// with a key wait after it, and the last wait.
#include <cstdio>
#include <vector>

#include "../geometry/spans.h"
#include "../platform/screen/graphics.h"
#include "clipdemo.h"

namespace clipdemo {

namespace {

// Repaints the drawing area with the window and the step's marks over it.
void Picture(const Step &step) {
    setfillstyle(SOLID_FILL, 15);
    bar(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    setcolor(2);
    rectangle((int)W[0].x, (int)W[0].y, (int)W[2].x, (int)W[2].y);
    for (const Mark &m : step.marks) {
        setcolor(m.colour);
        if (m.kind == Mark::Text) {
            outtextxy(Round(m.a.x), Round(m.a.y), m.text.c_str());
            continue;
        }
        if (m.kind == Mark::Filled) {
            setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
            for (Span s : spans_of(m.corners)) line(s.left, s.y, s.right, s.y);
            continue;
        }
        setlinestyle(m.kind == Mark::Dotted ? DOTTED_LINE : SOLID_LINE, 0, NORM_WIDTH);
        line(Round(m.a.x), Round(m.a.y), Round(m.b.x), Round(m.b.y));
    }
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
}

// The step's lines: with --explain its decisions, with --trace its trace.
void Told(const Step &step) {
    if (explaining)
        for (const std::string &line : step.lines) printf("%s\n", line.c_str());
    if (trace)
        for (const std::string &line : step.trace) printf("%s\n", line.c_str());
    EndUnlessWritten();
}

}  // namespace

int Stepped(unsigned cycle) {
    Input input = {Clipping(), {x1, y1, x2, y2}, std::vector<Point>(F, F + Nf), std::vector<Segment>(S, S + Ns)};
    if (Nf || Ns) {
        Sown = -1;
    } else {
        if (seeded)
            Srand((seed + cycle) % 65536);
        else
            randomize();
        Sown = (int)Generator().next;
        if (algorithm->clips == ClipsSegments)
            input.segments = random_segments(Generator(), input.frame, input.window);
        else
            input.polygon = random_polygon(Generator(), input.frame, input.window);
    }
    Shape(input);
    std::vector<Step> steps = algorithm->steps(input);
    char s[97];
    sprintf(s, "Window coordinates: from (%5.0f,%5.0f) to (%5.0f,%5.0f)", W[0].x, W[0].y, W[2].x, W[2].y);
    for (size_t i = 0; i < steps.size(); ++i) {
        Told(steps[i]);
        Picture(steps[i]);
        Message(i ? steps[i].message.c_str() : s);
        Waiting((int)i);
        Enter();
    }
    Waiting((int)steps.size());
    return Enter();
}

}  // namespace clipdemo
