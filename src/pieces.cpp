// The true pieces of a polygon in the window, from Boost.Geometry: the
// intersection a general polygon clipper computes, for --explain to set
// beside the Sutherland-Hodgman result.
#include <algorithm>
#include <cstdio>

// Boost 1.74's geometry includes headers of its own that it has deprecated.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include <boost/geometry.hpp>

#include "clipdemo.h"

namespace clipdemo {

namespace {

namespace bg = boost::geometry;
// Counterclockwise as Boost reckons it with y upward: clockwise on the
// screen, where y runs downward. Closed, like the program's lists.
using Xy = bg::model::d2::point_xy<double>;
using Polygon = bg::model::polygon<Xy, false, true>;

// Whether a comes before b in reading order: higher on the screen, then to the left.
bool Before(Corner a, Corner b) { return a.y < b.y || (a.y == b.y && a.x < b.x); }

}  // namespace

int Pieces(const Point *L, int n, std::vector<Piece> &pieces, char *why, size_t size) {
    pieces.clear();
    Polygon p, w;
    for (int i = 0; i < n; ++i) bg::append(p.outer(), Xy(L[i].x, L[i].y));
    for (int i = 0; i < Nw; ++i) bg::append(w.outer(), Xy(W[i].x, W[i].y));
    // Corners repeated and spikes enclose nothing: without them, what is left
    // of a polygon that encloses nothing is too short to be one.
    bg::unique(p);
    bg::remove_spikes(p);
    if (p.outer().size() < 4) return 1;
    bg::correct(p);  // either way round
    if (!bg::is_valid(p)) {
        snprintf(why, size, "the polygon crosses or touches itself");
        return 0;
    }
    bg::model::multi_polygon<Polygon> cut;
    bg::intersection(p, w, cut);
    for (const Polygon &q : cut) {
        // A piece of a polygon without holes in a convex window has none.
        Piece piece;
        for (const Xy &c : q.outer()) piece.c.push_back({c.x(), c.y()});
        piece.c.pop_back();
        std::rotate(piece.c.begin(), std::min_element(piece.c.begin(), piece.c.end(), Before), piece.c.end());
        piece.c.push_back(piece.c[0]);
        piece.area = bg::area(q);
        pieces.push_back(piece);
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return Before(a.c[0], b.c[0]); });
    return 1;
}

}  // namespace clipdemo
