// The clipping arithmetic: one crossing's formulas in either extended
// precision, and the four passes in the build's; one step redraw, and, for
// comparison, filling a whole 640x480 screen with memset.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/screen/graphics.h"
#include "tests/memory_display.h"
#include "src/clipdemo.h"
#include "geometry/extended.h"

namespace {

using namespace clipdemo;

enum { Polygons = 1024 };
Point polygons[Polygons][Capacity];
int counts[Polygons];

void GeneratePolygons() {
    Frame();
    Window();
    for (int s = 0; s < Polygons; ++s) {
        Srand(s);
        Generate();
        memcpy(polygons[s], P, sizeof P[0] * Np);
        counts[s] = Np;
    }
}

// Slope, intercept and the top side's crossing of one edge, as the clipper
// computes them, in long double or in the software extended precision.
template <class T>
void Formula(benchmark::State &state) {
    GeneratePolygons();
    std::vector<Point> ends;  // the edges that reach the formula: neither vertical nor horizontal
    for (int s = 0; s < Polygons; ++s)
        for (int i = 0; i + 1 < counts[s]; ++i) {
            Point p = polygons[s][i], q = polygons[s][i + 1];
            if (p.x != q.x && p.y != q.y) ends.insert(ends.end(), {p, q});
        }
    size_t i = 0;
    for (auto _ : state) {
        Point p = ends[i], q = ends[i + 1];
        float a = (float)((T(p.y) - T(q.y)) / (T(p.x) - T(q.x)));
        float b = (float)(T(p.y) - T(a) * T(p.x));
        float x = (float)((T(W[0].y) - T(b)) / T(a));
        benchmark::DoNotOptimize(x);
        i = (i + 2) % ends.size();
    }
}
BENCHMARK_TEMPLATE(Formula, long double);
BENCHMARK_TEMPLATE(Formula, Extended);

// The four passes of the rule with the hand-back's copy, but without its
// redraw, in the build's arithmetic; with the decisions kept, the cost of
// explaining every edge's decision as --explain does.
void FourPasses(benchmark::State &state) {
    state.SetLabel(Arithmetic);
    GeneratePolygons();
    std::vector<Decision> decisions;
    Point in[Capacity], out[Capacity];
    ClipWindow window = Clipping();
    int s = 0;
    for (auto _ : state) {
        memcpy(in, polygons[s], sizeof in[0] * counts[s]);
        int n = counts[s];
        for (int k = 0; k < 4; ++k) {
            bool full;
            decisions.clear();
            int m = cut_side(in, n, window, k, out, Capacity - 1, &full, state.range(0) ? &decisions : nullptr);
            for (int i = 0; i < m; ++i) in[i] = out[i];
            in[m] = in[0];
            n = m + 1;
        }
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(decisions);
        s = (s + 1) % Polygons;
    }
}
BENCHMARK(FourPasses)->ArgName("decided")->Arg(0)->Arg(1);

// The driver file lies in the build directory.
void OpenScreen() {
    platform_use(&memory_display);
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, CLIPDEMO_BUILD_DIR);
    if (graphresult() != GR_OK) abort();
}

// One step redraw of a generated polygon after its top side's cut.
void StepRedraw(benchmark::State &state) {
    GeneratePolygons();
    OpenScreen();
    Cut(0);
    for (int i = 0; i < nx; ++i) P[i] = C[i];
    P[nx] = P[0];
    Np = nx + 1;
    const unsigned char enter = 13;
    for (auto _ : state) {
        memory_keys(&enter, 1);
        Redraw();
    }
    closegraph();
}
BENCHMARK(StepRedraw);

void MemsetScreen(benchmark::State &state) {
    static unsigned char screen[640 * 480];
    for (auto _ : state) {
        memset(screen, 15, sizeof screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemsetScreen);

}  // namespace

BENCHMARK_MAIN();
