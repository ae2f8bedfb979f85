// The line clippers' segments a second, each rule as the program runs it
// (float storage, extended expressions, every step kept for --explain)
// beside a plain clip of the same segments in double with nothing kept, the
// anchor that any clipper costs at least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "algorithms/cohen_sutherland/rule.h"
#include "algorithms/liang_barsky/rule.h"
#include "inputs/segments.h"

namespace {

using namespace clipdemo;

const ClipWindow window = {219, 164, 419, 314};

// The segments of 1024 seeds' cycles.
const std::vector<Segment> &Segments() {
    static std::vector<Segment> all;
    for (unsigned seed = 0; all.empty() && seed < 1024; ++seed) {
        Random random = {seed};
        for (Segment s : random_segments(random, {10, 12, 629, 467}, window)) all.push_back(s);
    }
    return all;
}

template <class Clip>
void Run(benchmark::State &state, Clip clip) {
    const std::vector<Segment> &segments = Segments();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(clip(segments[i]));
        i = (i + 1) % segments.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void CohenSutherland(benchmark::State &state) {
    Run(state, [](Segment s) { return cohen_sutherland_clip(s, window).kept; });
}
BENCHMARK(CohenSutherland);

void LiangBarsky(benchmark::State &state) {
    Run(state, [](Segment s) { return liang_barsky_clip(s, window).kept; });
}
BENCHMARK(LiangBarsky);

// Liang-Barsky in double, its steps not kept.
void PlainDouble(benchmark::State &state) {
    Run(state, [](Segment s) {
        double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, enter = 0, leave = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {s.a.x - window.left, window.right - s.a.x, s.a.y - window.top, window.bottom - s.a.y};
        for (int k = 0; k < 4; ++k) {
            if (p[k] == 0) {
                if (q[k] < 0) return 0.0;
                continue;
            }
            double t = q[k] / p[k];
            if (p[k] < 0)
                enter = std::max(enter, t);
            else
                leave = std::min(leave, t);
        }
        return enter <= leave ? s.a.x + enter * dx : 0.0;
    });
}
BENCHMARK(PlainDouble);

}  // namespace
