// Weiler-Atherton on any simple polygon of up to 99 corners that --polygon
// could give (each a pair of floats read from the input, folded into the
// screen and rounded to 1/256 of a pixel, where the general clipping
// library is to be trusted): every walk ends, in the program's numbers,
// the textbook's and each faulty walk's; the pieces are closed, lie in
// the window and are the library's, as many and of the same area but for
// what storing their crossings as floats can move it (a sliver of less
// than a thousandth of a pixel either side may come to nothing or to a
// line as floats, and is not counted, and one that the floats can move
// across that may be counted on one side alone); and the judge takes
// the program's own pieces by the exact rule and the textbook's by the
// textbook rule, whatever order and direction they come in.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "algorithms/weiler_atherton/explanation.h"
#include "algorithms/weiler_atherton/rule.h"
#include "algorithms/weiler_atherton/weiler_atherton.h"
#include "concave/true_pieces.h"

using namespace clipdemo;

namespace {

float fold(float v, float max) {
    if (!std::isfinite(v)) return 0;
    v = std::fabs(std::fmod(v, max));
    return std::round(std::min(v, max) * 256) / 256;
}

void expect(bool holds) {
    if (!holds) abort();
}

const ClipWindow window = {219, 164, 419, 314};

template <class T>
std::string Answer(const WeilerAtherton<T> &clip, bool reversed) {
    std::string answer;
    for (size_t k = clip.pieces.size(); k-- > 0;) {
        std::vector<Xy<T>> piece = clip.pieces[k];
        if (reversed) std::reverse(piece.begin(), piece.end());
        answer += "piece: " + points_text(piece) + "\n";
    }
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    int n = (int)(size / 8);
    if (n < 3 || n > 99) return 0;
    std::vector<Point> polygon;
    for (int i = 0; i < n; ++i) {
        float v[2];
        memcpy(v, data + 8 * i, sizeof v);
        polygon.push_back({fold(v[0], 639), fold(v[1], 479)});
    }
    polygon.push_back(polygon[0]);
    if (crosses_itself(polygon.data(), (int)polygon.size())) return 0;

    WeilerAtherton<float> own = weiler_atherton_clip<float>(polygon, window);
    for (int variant = WalkRight; variant < WalkVariants; ++variant)
        weiler_atherton_clip<long double>(polygon, window, variant);
    expect(own.crossings.size() % 2 == 0);
    long double total = 0, rounding = 0;
    for (size_t k = 0; k < own.pieces.size(); ++k) {
        const std::vector<Xy<float>> &p = own.pieces[k];
        expect(p.size() >= 3 && p.front().x == p.back().x && p.front().y == p.back().y);
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            expect(p[i].x >= window.left && p[i].x <= window.right && p[i].y >= window.top && p[i].y <= window.bottom);
            Xy<float> a = p[(i + p.size() - 2) % (p.size() - 1)], b = p[i + 1];
            rounding += 0x1p-15L * (fabsl((long double)b.x - a.x) + fabsl((long double)b.y - a.y)) / 2;
        }
        total += own.areas[k];
    }
    std::vector<Piece> truth;
    char why[100];
    expect(true_pieces(polygon.data(), (int)polygon.size(), window, truth, why, sizeof why));
    long double true_total = 0;
    std::vector<long double> true_areas;
    for (const Piece &p : truth) true_total += p.area, true_areas.push_back(p.area);
    // The pieces of at least `least`, of the areas given.
    auto counted = [](const auto &areas, long double least) {
        return std::count_if(areas.begin(), areas.end(), [&](long double a) { return a >= least; });
    };
    expect(counted(own.areas, 1e-3L + rounding) <= counted(true_areas, 1e-3L) &&
           counted(true_areas, 1e-3L + rounding) <= counted(own.areas, 1e-3L));
    // The areas as stored, each a float: half a float's spacing each.
    expect(fabsl(total - true_total) <= rounding + 1e-6L * true_total + 0x1p-10L * own.pieces.size() + 1e-9L);

    Trial trial = {"fuzz", {window, {10, 12, 629, 467}, polygon, {}}};
    expect(weiler_atherton_judge(trial, RuleExact, Answer(own, true)).agrees);
    expect(weiler_atherton_judge(trial, RuleTextbook, Answer(weiler_atherton_clip<long double>(polygon, window), false))
               .agrees);
    return 0;
}
