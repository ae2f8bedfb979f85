// Weiler-Atherton's pieces against the true intersection from the general
// clipping library, on every seed's polygon and the hard polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "algorithms/weiler_atherton/rule.h"
#include "algorithms/sutherland_hodgman/sutherland_hodgman.h"
#include "concave/true_pieces.h"
#include "inputs/corners.h"
#include "inputs/random_polygon.h"

namespace {

using namespace clipdemo;

const ClipWindow own = {219, 164, 419, 314};
const FrameRect frame = {10, 12, 629, 467};

// The area of a closed ring, in long double.
long double Area(const std::vector<Xy<float>> &ring) {
    long double sum = 0;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        sum += (long double)ring[i].x * ring[i + 1].y - (long double)ring[i + 1].x * ring[i].y;
    return sum / 2;
}

// A closed ring's corners, open, without those that lie on the line
// through their neighbours (within 1e-4 pixels): where the polygon's own
// corners are in line or it touches a side from outside, the library
// keeps the point in some places and not in others.
template <class C>
std::vector<Corner> Turning(const std::vector<C> &closed) {
    std::vector<Corner> ring;
    for (size_t i = 0; i + 1 < closed.size(); ++i) ring.push_back({(double)closed[i].x, (double)closed[i].y});
    auto in_line = [](Corner a, Corner b, Corner c) {
        long double cross = ((long double)b.x - a.x) * ((long double)c.y - a.y) -
                            ((long double)b.y - a.y) * ((long double)c.x - a.x);
        return fabsl(cross) <= 1e-4L * hypotl((long double)c.x - a.x, (long double)c.y - a.y);
    };
    for (size_t i = 0; ring.size() > 3 && i < ring.size();) {
        size_t n = ring.size();
        if (in_line(ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]))
            ring.erase(ring.begin() + i);
        else
            ++i;
    }
    std::rotate(ring.begin(), std::min_element(ring.begin(), ring.end(), [](Corner a, Corner b) {
                    return a.y < b.y || (a.y == b.y && a.x < b.x);
                }), ring.end());
    return ring;
}

// How far rounding each corner to the nearest float can move a piece's
// area: each coordinate by half the spacing of floats below 1024, 2^-15,
// each corner's move weighed by the distance between its neighbours.
long double Rounding(const std::vector<Xy<float>> &ring) {
    long double bound = 0;
    size_t n = ring.size() - 1;
    for (size_t i = 0; i < n; ++i) {
        Xy<float> a = ring[(i + n - 1) % n], b = ring[(i + 1) % n];
        bound += 0x1p-15L * (fabsl((long double)b.x - a.x) + fabsl((long double)b.y - a.y)) / 2;
    }
    return bound;
}

// Whether the pieces are the true ones: as many, each of the same area
// within a millionth of it and its corners within 1e-3 pixels, in the same
// order. Where a piece's corners are many crossings on a thin sliver,
// storing them as floats moves its area by more than a millionth: unless
// strict, the area may differ by as much as that rounding can move it.
std::string Differs(const std::vector<Point> &polygon, ClipWindow w, bool strict) {
    std::vector<Piece> truth;
    char why[100];
    if (!true_pieces(polygon.data(), (int)polygon.size(), w, truth, why, sizeof why)) return why;
    WeilerAtherton<float> r = weiler_atherton_clip<float>(polygon, w);
    if (r.pieces.size() != truth.size())
        return std::to_string(r.pieces.size()) + " pieces, the truth " + std::to_string(truth.size());
    for (size_t k = 0; k < truth.size(); ++k) {
        std::vector<Corner> p = Turning(r.pieces[k]), t = Turning(truth[k].c);
        long double area = Area(r.pieces[k]), within = 1e-6L * truth[k].area;
        if (!strict) within = std::max(within, Rounding(r.pieces[k]));
        if (fabsl(area - truth[k].area) > within)
            return "piece " + std::to_string(k + 1) + ": area " + std::to_string((double)area) + ", the truth's " +
                   std::to_string(truth[k].area);
        if (p.size() != t.size())
            return "piece " + std::to_string(k + 1) + ": " + std::to_string(p.size()) + " corners, the truth's " +
                   std::to_string(t.size());
        for (size_t i = 0; i < t.size(); ++i)
            if (std::fabs(p[i].x - t[i].x) > 1e-3 || std::fabs(p[i].y - t[i].y) > 1e-3)
                return "piece " + std::to_string(k + 1) + " corner " + std::to_string(i + 1) + ": " +
                       std::to_string(p[i].x) + "," + std::to_string(p[i].y) + ", the truth's " + std::to_string(t[i].x) +
                       "," + std::to_string(t[i].y);
    }
    return "";
}

// Every seed in the program's own window, each area within a millionth;
// and every seventh in others, tall, tiny, nearly the screen, a strip at
// its edge, within what rounding can move an area.
TEST(WeilerAtherton, PiecesAreTheTrueOnesOnEverySeed) {
    const ClipWindow windows[] = {own, {100, 50, 300, 400}, {300, 200, 302, 202}, {10, 12, 629, 467}, {0, 0, 5, 479}};
    for (ClipWindow w : windows)
        for (unsigned seed = 0; seed < 65536; seed += w.left == own.left ? 1 : 7) {
            Random random = {seed};
            std::vector<Point> polygon = random_polygon(random, frame, w);
            ASSERT_EQ("", Differs(polygon, w, w.left == own.left))
                << "seed " << seed << " in " << w.left << "," << w.top << "," << w.right << "," << w.bottom;
        }
}

TEST(WeilerAtherton, PiecesAreTheTrueOnesOnTheHardPolygonsAndTheCases) {
    std::vector<const NamedCase *> all;
    for (int i = 0; i < nhard_polygons; ++i) all.push_back(&hard_polygons[i]);
    for (int i = 0; i < nnamed_cases; ++i) all.push_back(&named_cases[i]);
    for (const NamedCase *c : all) {
        std::vector<Point> polygon;
        char why[200];
        ASSERT_TRUE(read_corners(c->given, 99, 639, 479, polygon, why, sizeof why)) << c->name << ": " << why;
        polygon.push_back(polygon[0]);
        EXPECT_EQ("", Differs(polygon, c->window, false)) << c->name;
    }
}

}  // namespace
