// The true pieces from Boost.Geometry: the intersection a general polygon
// clipper computes. The one file that includes it.
#include <algorithm>
#include <cstdio>

// Boost 1.74's geometry includes headers of its own that it has deprecated.
// Without its rescaling to integers (which later releases dropped), the
// crossings with a side lie on the side line, not some millionths off it.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include <boost/geometry.hpp>

#include "true_pieces.h"

namespace clipdemo {

namespace {

namespace bg = boost::geometry;
// Counterclockwise as Boost reckons it with y upward: clockwise on the
// screen, where y runs downward. Closed, like the program's lists.
using Xy = bg::model::d2::point_xy<double>;
using Polygon = bg::model::polygon<Xy, false, true>;

// Whether a comes before b in reading order: higher on the screen, then to the left.
bool Before(Corner a, Corner b) { return a.y < b.y || (a.y == b.y && a.x < b.x); }

// The polygon either way round, without its repeated corners and, when
// asked, its spikes, which enclose nothing: without them, what is left of a
// polygon that encloses nothing is too short to be one (fewer than 4
// entries).
Polygon Cleaned(const Point *L, int n, bool spikes_too) {
    Polygon p;
    for (int i = 0; i < n; ++i) bg::append(p.outer(), Xy(L[i].x, L[i].y));
    bg::unique(p);
    if (spikes_too) bg::remove_spikes(p);
    if (p.outer().size() >= 4) bg::correct(p);
    return p;
}

}  // namespace

// A spike, an edge going back over the one before, touches it, and so
// does the outline of fewer than three corners.
bool crosses_itself(const Point *L, int n) {
    Polygon p = Cleaned(L, n, false);
    return p.outer().size() < 4 || !bg::is_valid(p);
}

int true_pieces(const Point *L, int n, ClipWindow window, std::vector<Piece> &pieces, char *why, size_t why_size) {
    pieces.clear();
    Polygon p = Cleaned(L, n, true), w;
    // Corners clockwise from the top left, closed.
    const int16_t xs[5] = {window.left, window.right, window.right, window.left, window.left};
    const int16_t ys[5] = {window.top, window.top, window.bottom, window.bottom, window.top};
    for (int i = 0; i < 5; ++i) bg::append(w.outer(), Xy(xs[i], ys[i]));
    if (p.outer().size() < 4) return 1;
    if (!bg::is_valid(p)) {
        snprintf(why, why_size, "the polygon crosses or touches itself");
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
