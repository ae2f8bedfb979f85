// Weiler-Atherton on the polygons of 1024 seeds: its rule (the crossings,
// the walks and the pieces) and its cycle's steps with their lines and
// pictures, beside Sutherland-Hodgman's four passes on the same polygons,
// without their decisions, with them and as its steps with their lines, and
// the general clipping library's intersection, the true pieces of
// --explain.
#include <benchmark/benchmark.h>

#include <vector>

#include "algorithms/sutherland_hodgman/rule.h"
#include "algorithms/sutherland_hodgman/sutherland_hodgman.h"
#include "algorithms/weiler_atherton/rule.h"
#include "algorithms/weiler_atherton/weiler_atherton.h"
#include "concave/true_pieces.h"
#include "inputs/random_polygon.h"

namespace {

using namespace clipdemo;

const ClipWindow window = {219, 164, 419, 314};
const FrameRect frame = {10, 12, 629, 467};

const std::vector<std::vector<Point>> &Polygons() {
    static std::vector<std::vector<Point>> all;
    for (unsigned seed = 0; all.empty() && seed < 1024; ++seed) {
        Random random = {seed};
        all.push_back(random_polygon(random, frame, window));
    }
    return all;
}

template <class Clip>
void Run(benchmark::State &state, Clip clip) {
    const std::vector<std::vector<Point>> &polygons = Polygons();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(clip(polygons[i]));
        i = (i + 1) % polygons.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void WeilerAthertonRule(benchmark::State &state) {
    Run(state, [](const std::vector<Point> &p) { return weiler_atherton_clip<float>(p, window).pieces.size(); });
}
BENCHMARK(WeilerAthertonRule);

void WeilerAthertonSteps(benchmark::State &state) {
    Run(state, [](const std::vector<Point> &p) { return weiler_atherton.steps({window, frame, p, {}}).size(); });
}
BENCHMARK(WeilerAthertonSteps);

void SutherlandHodgmanPasses(benchmark::State &state) {
    Run(state, [](const std::vector<Point> &p) { return clip_polygon(p, window, Capacity - 1, false).sides[3].size(); });
}
BENCHMARK(SutherlandHodgmanPasses);

void SutherlandHodgmanDecided(benchmark::State &state) {
    Run(state, [](const std::vector<Point> &p) { return clip_polygon(p, window, Capacity - 1, true).sides[3].size(); });
}
BENCHMARK(SutherlandHodgmanDecided);

// Its steps with their lines of --explain, as the demonstration's row makes them.
void SutherlandHodgmanSteps(benchmark::State &state) {
    Run(state, [](const std::vector<Point> &p) { return sutherland_hodgman.steps({window, frame, p, {}}).size(); });
}
BENCHMARK(SutherlandHodgmanSteps);

void LibraryIntersection(benchmark::State &state) {
    Run(state, [](const std::vector<Point> &p) {
        std::vector<Piece> pieces;
        char why[100];
        true_pieces(p.data(), (int)p.size(), window, pieces, why, sizeof why);
        return pieces.size();
    });
}
BENCHMARK(LibraryIntersection);

}  // namespace
