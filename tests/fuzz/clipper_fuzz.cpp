// The four passes on any polygon of up to 99 corners that --polygon could
// give (each a pair of floats read from the input, folded into the screen):
// no pass may overflow its lists, and every entry of a result is an entry
// of the list before, bit for bit, or a finite crossing on the side line.
// Then what --explain adds: the true pieces of the polygon lie in the
// window and cover no more than the polygon or the window does, and the
// result's bridges lie along sides of the window. Boost.Geometry computes
// the pieces in double precision, which features of some 1e-13 pixels can
// defeat: the pieces are checked for the polygon's corners rounded to
// 1/256 of a pixel, and only run for the corners as they are.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "concave/bridges.h"
#include "concave/true_pieces.h"
#include "src/clipdemo.h"

using namespace clipdemo;

namespace {

// v on the screen from 0 to max, as a coordinate of --polygon may be.
float fold(float v, float max) {
    if (!std::isfinite(v)) return 0;
    v = std::fabs(std::fmod(v, max));
    return v <= max ? v : max;
}

bool same(Point a, Point b) { return !memcmp(&a, &b, sizeof a); }

void expect(bool holds) {
    if (!holds) abort();
}

}  // namespace

// A pass that would exceed the lists says so on stderr, as it should, for
// every such input: the harness sends the C library's stderr to /dev/null.
// libFuzzer keeps the stream it took at start, and the sanitizers write to
// the descriptor, so their reports still show.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    if (FILE *null = fopen("/dev/null", "w")) stderr = null;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    int n = (int)(size / 8);
    if (n < 3 || n > Capacity - 1) return 0;
    Frame();
    Window();
    for (int i = 0; i < n; ++i) {
        float v[2];
        memcpy(v, data + 8 * i, sizeof v);
        P[i] = {fold(v[0], 639), fold(v[1], 479)};
    }
    P[n] = P[0];
    Np = n + 1;
    Point polygon[Capacity];
    memcpy(polygon, P, sizeof P[0] * Np);
    for (int k = 0; k < 4; ++k) {
        float L = k & 1 ? W[k].x : W[k].y;
        Cut(k);
        expect(nx >= 0 && nx < Capacity);
        for (int i = 0; i < nx; ++i) {
            bool kept = false;
            for (int j = 0; j < Np && !kept; ++j) kept = same(C[i], P[j]);
            float tested = k & 1 ? C[i].x : C[i].y;
            expect(kept || (tested == L && std::isfinite(C[i].x) && std::isfinite(C[i].y)));
        }
        for (int i = 0; i < nx; ++i) P[i] = C[i];
        P[nx] = P[0];
        Np = nx + 1;
    }

    std::vector<Piece> pieces;
    char why[100];
    true_pieces(polygon, n + 1, Clipping(), pieces, why, sizeof why);
    for (int i = 0; i <= n; ++i)
        polygon[i] = {std::round(polygon[i].x * 256) / 256, std::round(polygon[i].y * 256) / 256};
    if (true_pieces(polygon, n + 1, Clipping(), pieces, why, sizeof why)) {
        double total = 0, room = ((double)W[2].x - W[0].x) * ((double)W[2].y - W[0].y);
        for (const Piece &p : pieces) {
            expect(p.c.size() >= 4 && p.area > 0 && p.c.front().x == p.c.back().x && p.c.front().y == p.c.back().y);
            for (const Corner &c : p.c) expect(c.x >= W[0].x && c.x <= W[2].x && c.y >= W[0].y && c.y <= W[2].y);
            total += p.area;
        }
        expect(total <= room * (1 + 1e-9) && total <= area_of(polygon, n + 1) * (1 + 1e-9) + 1e-6);
    }
    for (const Bridge &b : bridges_of(P, Np, Clipping())) {
        bool along = false;
        for (int k = 0; k < 4; ++k) {
            float L = k & 1 ? W[k].x : W[k].y;
            along |= k & 1 ? b.a.x == L && b.b.x == L && b.a.y < b.b.y : b.a.y == L && b.b.y == L && b.a.x < b.b.x;
        }
        expect(along);
    }
    return 0;
}
