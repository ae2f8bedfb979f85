// The clipping arithmetic of the four passes, one step redraw, and, for
// comparison, filling a whole 640x480 screen with memset.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/display_memory.h"
#include "src/clipdemo.h"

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

// The four passes with the hand-back's copy, but without its redraw.
void FourPasses(benchmark::State &state) {
    GeneratePolygons();
    int s = 0;
    for (auto _ : state) {
        memcpy(P, polygons[s], sizeof P[0] * counts[s]);
        Np = counts[s];
        for (int k = 0; k < 4; ++k) {
            Cut(k);
            for (int i = 0; i < nx; ++i) P[i] = C[i];
            P[nx] = P[0];
            Np = nx + 1;
        }
        benchmark::DoNotOptimize(P);
        s = (s + 1) % Polygons;
    }
}
BENCHMARK(FourPasses);

// The driver file lies beside the benchmark program.
void OpenScreen() {
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) abort();
    self[n] = '\0';
    std::string dir(self);
    dir.erase(dir.rfind('/'));
    platform_use(&memory_display);
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, dir.c_str());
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
