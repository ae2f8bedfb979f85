// Weiler-Atherton's lines of --explain and --trace.
#include "explanation.h"

#include "../numbers.h"

namespace clipdemo {

namespace {

// "edge J" or "corner J", where a point of the polygon's outline lies.
std::string Where(int edge, int corner) {
    // Corner numbers start at 1, so 0 means the point lies within an edge; a nonzero corner wins
    // whatever the edge says.
    return corner ? "corner " + std::to_string(corner) : "edge " + std::to_string(edge);
}

}  // namespace

template <class T>
std::string xy_text(Xy<T> p) {
    return number_text(p.x) + "," + number_text(p.y);
}

template <class T>
std::string points_text(const std::vector<Xy<T>> &points) {
    std::string s;
    // The space goes before each point but the first; even one point leaves s nonempty, as its
    // comma is always written.
    for (Xy<T> p : points) s += (s.empty() ? "" : " ") + xy_text(p);
    return s.empty() ? "none" : s;
}

template <class T>
std::vector<std::string> crossing_lines(const WeilerAtherton<T> &c) {
    std::vector<std::string> lines = {c.reversed ? "orientation: counterclockwise: reversed" : "orientation: clockwise",
                                      "crossings: " + std::to_string(c.crossings.size())};
    for (size_t k = 0; k < c.crossings.size(); ++k) {
        const Crossing<T> &x = c.crossings[k];
        // The number written here is the one walk_lines refers to, both being the index plus 1.
        // Where the polygon turns back in at a point, two lines in a row give that point, first
        // leaving, then entering.
        lines.push_back("crossing " + std::to_string(k + 1) + ": " + xy_text(x.at) + " " + Place[x.place] + ": " +
                        (x.entering ? "entering" : "leaving") + ": " + Where(x.edge, x.corner));
    }
    for (size_t k = 0; k < c.touches.size(); ++k) {
        const Touch<T> &t = c.touches[k];
        lines.push_back("touching " + std::to_string(k + 1) + ": " + xy_text(t.at) + " " + Place[t.place] + ": " +
                        Where(t.edge, t.corner));
    }
    // The clip sets contains only when there are no crossings, so it is read only here. Touches do
    // not count: the case touching writes its touching line and then "no crossing: apart".
    if (c.crossings.empty())
        lines.push_back(std::string("no crossing: ") + (c.contains == ContainsPolygon  ? "polygon inside window"
                                                         : c.contains == ContainsWindow ? "window inside polygon"
                                                                                        : "apart"));
    return lines;
}

// k must be below the number of walks, as it is not checked.
template <class T>
std::vector<std::string> walk_lines(const WeilerAtherton<T> &c, int k) {
    const Walk<T> &walk = c.walks[k];
    std::string name = "walk " + std::to_string(k + 1);
    std::vector<std::string> lines;
    for (const Stretch<T> &s : walk.stretches) {
        std::string line = name + (s.window ? " along the window" : " along the polygon") + ": crossing " +
                           std::to_string(s.from + 1) + " to crossing " + std::to_string(s.to + 1) + ": " +
                           points_text(s.points);
        // Corners passed on the way are also among the stretch's points; this second list tells
        // them from the crossings at its ends, and reads "none" when there are none.
        if (s.window) line += ": window corners: " + points_text(s.corners);
        lines.push_back(line);
    }
    // Pieces are sorted after the walks, so the numbers can differ: in turning-back, walk 1 closes
    // piece 2, because its topmost corner 250,164 lies right of the other's 219,164.
    lines.push_back(name + ": closed: piece " + std::to_string(walk.piece + 1));
    return lines;
}

template <class T>
std::vector<std::string> piece_lines(const WeilerAtherton<T> &c) {
    std::vector<std::string> lines = {"pieces: " + std::to_string(c.pieces.size())};
    // Areas and pieces share one index, and each piece repeats its first corner at the end.
    for (size_t k = 0; k < c.pieces.size(); ++k)
        lines.push_back("piece " + std::to_string(k + 1) + ": " + points_text(c.pieces[k]) + " (area " +
                        number_text(c.areas[k]) + ")");
    return lines;
}

// The templates are defined in this source file, so other files can link only to the number types
// listed here; a further type needs its own lines.
template std::string xy_text(Xy<float>);
template std::string xy_text(Xy<long double>);
template std::string points_text(const std::vector<Xy<float>> &);
template std::string points_text(const std::vector<Xy<long double>> &);
template std::vector<std::string> crossing_lines(const WeilerAtherton<float> &);
template std::vector<std::string> crossing_lines(const WeilerAtherton<long double> &);
template std::vector<std::string> walk_lines(const WeilerAtherton<float> &, int);
template std::vector<std::string> walk_lines(const WeilerAtherton<long double> &, int);
template std::vector<std::string> piece_lines(const WeilerAtherton<float> &);
template std::vector<std::string> piece_lines(const WeilerAtherton<long double> &);

}  // namespace clipdemo
