// The segments of a line clipper's cycle.
#include "segments.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "../algorithms/liang_barsky/rule.h"
#include "corners.h"

namespace clipdemo {

int read_segments(const char *text, int max_x, int max_y, std::vector<Segment> &segments, char *why,
                  size_t why_size) {
    segments.clear();
    std::string all = text;
    size_t at = 0;
    for (int k = 1;; ++k) {
        size_t end = std::min(all.find(';', at), all.size());
        std::string part = all.substr(at, end - at);
        // A page's length is shown by its start.
        std::string shown = part.size() > 64 ? part.substr(0, 60) + "..." : part;
        std::vector<Point> ends;
        char bad[200];
        if (part.find_first_not_of(" \t\n\r\v\f") == std::string::npos && end == all.size() && k > 1) break;
        if (k > MostSegments) {
            snprintf(why, why_size, "has more than %d segments", MostSegments);
            return 0;
        }
        if (!read_corners(part.c_str(), 2, max_x, max_y, ends, bad, sizeof bad)) {
            snprintf(why, why_size, "segment %d \"%s\": %s", k, shown.c_str(), bad);
            return 0;
        }
        if (ends.size() != 2) {
            snprintf(why, why_size, "segment %d \"%s\": it needs two ends X1,Y1 X2,Y2", k, shown.c_str());
            return 0;
        }
        segments.push_back({ends[0], ends[1]});
        if (end == all.size()) break;
        at = end + 1;
    }
    return 1;
}

namespace {

// A whole number from lo to hi.
float Between(Random &r, int lo, int hi) { return (float)(lo + r.below(hi - lo + 1)); }

bool Inside(Point p, ClipWindow w) { return p.x >= w.left && p.x <= w.right && p.y >= w.top && p.y <= w.bottom; }

// The kinds of random segment, in the numbers a cycle has of them.
enum { Kept, Beyond, PassingBy, Leaving, Across };
const int kinds[] = {Kept, Kept, Beyond, Beyond, PassingBy, Leaving, Leaving, Leaving, Across, Across};

// A segment of the kind, or false when a thousand tries found none.
bool Draw(Random &r, FrameRect f, ClipWindow w, int kind, Segment *s) {
    auto anywhere = [&] { return Point{Between(r, f.x1, f.x2), Between(r, f.y1, f.y2)}; };
    auto inside = [&] { return Point{Between(r, w.left, w.right), Between(r, w.top, w.bottom)}; };
    for (int attempt = 0; attempt < 1000; ++attempt) {
        Point a = kind == Kept || kind == Leaving ? inside() : anywhere();
        Point b = kind == Kept ? inside() : anywhere();
        ParameterClip c = liang_barsky_clip({a, b}, w);
        bool out_a = !Inside(a, w), out_b = !Inside(b, w);
        bool beyond = (a.y < w.top && b.y < w.top) || (a.y > w.bottom && b.y > w.bottom) ||
                      (a.x < w.left && b.x < w.left) || (a.x > w.right && b.x > w.right);
        bool fits = kind == Kept       ? true
                    : kind == Beyond   ? beyond
                    : kind == PassingBy ? out_a && out_b && !beyond && !c.kept
                    : kind == Leaving  ? out_b
                                       : out_a && out_b && c.kept && (c.clipped.a.x != c.clipped.b.x ||
                                                                      c.clipped.a.y != c.clipped.b.y);
        if (!fits) continue;
        // An end inside comes first or second by chance.
        *s = kind == Leaving && r.below(2) ? Segment{b, a} : Segment{a, b};
        return true;
    }
    return false;
}

}  // namespace

std::vector<Segment> random_segments(Random &r, FrameRect f, ClipWindow w) {
    std::vector<Segment> segments;
    for (int kind : kinds) {
        Segment s;
        if (Draw(r, f, w, kind, &s)) segments.push_back(s);
    }
    // Shuffled, so that the kinds come in no order.
    for (size_t i = segments.size(); i > 1; --i) std::swap(segments[i - 1], segments[r.below((int)i)]);
    return segments;
}

}  // namespace clipdemo
