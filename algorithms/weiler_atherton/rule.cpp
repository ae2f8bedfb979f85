// Weiler-Atherton's rule: the polygon's outline cut into spans in and out
// of the window at the points where it meets the window's outline, the
// crossings where the spans change, the walks and the pieces.
#include "rule.h"

#include <algorithm>
#include <type_traits>

#include "../../geometry/extended.h"

namespace clipdemo {

const char *const Place[8] = {"on the top side",        "on the right side",      "on the bottom side",
                              "on the left side",       "at the top left corner", "at the top right corner",
                              "at the bottom right corner", "at the bottom left corner"};

namespace {

// The type expressions are evaluated in.
template <class T>
using Wide = std::conditional_t<std::is_same_v<T, float>, Ext, long double>;

template <class T>
bool Same(Xy<T> a, Xy<T> b) {
    return a.x == b.x && a.y == b.y;
}

// The polygon's outline along the walk, as the spans between the points
// where it meets the window's outline, and its corners.
enum { In, Out, OnOutline, OffOutline };
// A point on the outline's coordinate along its side, as the expression it
// was stored from: num / den, den 1 for a point taken over exactly.
template <class T>
struct Exact {
    Wide<T> num, den;
};

template <class T>
struct Token {
    int kind;
    Xy<T> at;        // OnOutline, OffOutline
    int place;       // OnOutline
    int edge;        // the given edge it lies on, from 1
    int corner;      // the given corner it is, from 1, or 0
    Exact<T> along;  // OnOutline
};

// A point of the window's outline by the side it lies on and its
// coordinate along that side, a corner taken as the start of the side
// that leaves it clockwise: compared, they order the outline clockwise
// from the top left corner without a subtraction. Two crossings stored at
// one point are told apart by the expressions they were stored from.
template <class T>
struct Key {
    int side;
    T along;
    Exact<T> exact;
};

template <class T>
bool Before(const Key<T> &a, const Key<T> &b) {
    if (a.side != b.side) return a.side < b.side;
    if (a.along != b.along) return a.side < 2 ? a.along < b.along : a.along > b.along;
    const Exact<T> &x = a.exact, &y = b.exact;
    T d = (T)(x.num * y.den - y.num * x.den), s = (T)(x.den * y.den);
    int order = ((d > 0) - (d < 0)) * (s < 0 ? -1 : 1);  // the sign of a's coordinate less b's
    return a.side < 2 ? order < 0 : order > 0;
}

// Whether c lies strictly between a and b, clockwise from a.
template <class T>
bool Between(Key<T> a, Key<T> c, Key<T> b) {
    if (Before(a, b)) return Before(a, c) && Before(c, b);
    if (Before(b, a)) return Before(a, c) || Before(c, b);
    return false;
}

template <class T>
struct Rule {
    using W = Wide<T>;
    ClipWindow w;
    std::vector<Token<T>> tokens;

    static W Of(T v) { return W(v); }
    static W Of(int v) { return W(v); }

    // 1 strictly inside the window, 0 on its outline, -1 outside.
    int Where(Xy<T> p) const {
        if (p.x < w.left || p.x > w.right || p.y < w.top || p.y > w.bottom) return -1;
        return p.x == w.left || p.x == w.right || p.y == w.top || p.y == w.bottom ? 0 : 1;
    }

    int PlaceOf(Xy<T> p) const {
        bool l = p.x == w.left, r = p.x == w.right, t = p.y == w.top, b = p.y == w.bottom;
        if (t && (l || r)) return l ? AtTopLeft : AtTopRight;
        if (b && (l || r)) return r ? AtBottomRight : AtBottomLeft;
        return t ? OnTop : r ? OnRight : b ? OnBottom : OnLeft;
    }

    static Exact<T> Taken(T v) { return {W(v), W(1)}; }

    Key<T> KeyOf(Xy<T> p, int place, Exact<T> along) const {
        switch (place) {
        case OnTop: return {0, p.x, along};
        case OnRight: return {1, p.y, along};
        case OnBottom: return {2, p.x, along};
        case OnLeft: return {3, p.y, along};
        default: return CornerKey(place & 3);  // AtTopLeft and the corners after it
        }
    }

    // Corner c (0 top left, clockwise) as the start of its side.
    Key<T> CornerKey(int c) const {
        const int16_t along[4] = {w.left, w.top, w.right, w.bottom};
        return {c, (T)along[c], Taken((T)along[c])};
    }

    Xy<T> CornerAt(int c) const {
        const int16_t xs[4] = {w.left, w.right, w.right, w.left}, ys[4] = {w.top, w.top, w.bottom, w.bottom};
        return {(T)xs[c], (T)ys[c]};
    }

    // The corner where sides a and b (0 top, clockwise) meet.
    static int Meeting(int a, int b) {
        int lo = std::min(a, b), hi = std::max(a, b);
        return lo == 0 && hi == 3 ? 0 : hi;
    }

    void Span(int status) { tokens.push_back({status, {}, 0, 0, 0, {}}); }

    // A point on the outline, taken over exactly unless along says how it
    // was computed; one the last token already has is the same.
    void Meets(Xy<T> p, int edge, int corner, const Exact<T> *along = nullptr) {
        if (!tokens.empty() && tokens.back().kind == OnOutline && Same(tokens.back().at, p)) {
            if (corner) tokens.back().corner = corner;
            return;
        }
        int place = PlaceOf(p);
        bool across = place == OnTop || place == OnBottom;
        tokens.push_back({OnOutline, p, place, edge, corner, along ? *along : Taken(across ? p.x : p.y)});
    }

    // Whether p lies strictly beyond side k's line: 0 top, clockwise.
    bool Beyond(Xy<T> p, int k) const {
        return k == 0 ? p.y < w.top : k == 1 ? p.x > w.right : k == 2 ? p.y > w.bottom : p.x < w.left;
    }
    bool OnLine(Xy<T> p, int k) const {
        return k == 0 ? p.y == w.top : k == 1 ? p.x == w.right : k == 2 ? p.y == w.bottom : p.x == w.left;
    }

    // Side k as the edge A + t (B - A) meets it: p t <= q, Liang and
    // Barsky's form; t = q / p where it crosses the side's line.
    W P(Xy<T> a, Xy<T> b, int k) const {
        return k == 0 ? Of(a.y) - Of(b.y) : k == 1 ? Of(b.x) - Of(a.x) : k == 2 ? Of(b.y) - Of(a.y) : Of(a.x) - Of(b.x);
    }
    W Q(Xy<T> a, int k) const {
        return k == 0   ? Of(a.y) - Of((int)w.top)
               : k == 1 ? Of((int)w.right) - Of(a.x)
               : k == 2 ? Of((int)w.bottom) - Of(a.y)
                        : Of(a.x) - Of((int)w.left);
    }

    // The sign of t_i - t_j on the edge from a to b, where p is negative
    // on the sides the edge enters by (its first end beyond them) and
    // positive on those it leaves by.
    int Order(Xy<T> a, Xy<T> b, int i, bool i_enters, int j, bool j_enters) const {
        T d = (T)(Q(a, i) * P(a, b, j) - Q(a, j) * P(a, b, i));
        int s = d > 0 ? 1 : d < 0 ? -1 : 0;
        return i_enters == j_enters ? s : -s;
    }

    // Where the edge from a to b crosses side k's line: that coordinate
    // the line's, the other from the edge's first end; and that other as a
    // fraction, for telling apart two crossings stored at one point.
    Xy<T> Meet(Xy<T> a, Xy<T> b, int k, Exact<T> *along) const {
        bool across = k == 0 || k == 2;
        int L = k == 0 ? w.top : k == 1 ? w.right : k == 2 ? w.bottom : w.left;
        T from = across ? a.x : a.y, to = across ? b.x : b.y, at = across ? a.y : a.x, end = across ? b.y : b.x;
        *along = {Of(from) * (Of(end) - Of(at)) + (Of(to) - Of(from)) * (Of(L) - Of(at)), Of(end) - Of(at)};
        T v = (T)(Of(from) + (Of(to) - Of(from)) * (Of(L) - Of(at)) / (Of(end) - Of(at)));
        return across ? Xy<T>{v, (T)L} : Xy<T>{(T)L, v};
    }

    // The tokens of the edge from a to b, edge number e, a the given corner ca.
    void Edge(Xy<T> a, Xy<T> b, int e, int ca) {
        if (Where(a) == 0)
            Meets(a, e, ca);
        else
            tokens.push_back({OffOutline, a, 0, e, ca, {}});
        for (int k = 0; k < 4; ++k)
            if (Beyond(a, k) && Beyond(b, k)) return Span(Out);
        for (int k = 0; k < 4; ++k)
            if (OnLine(a, k) && OnLine(b, k)) return Along(a, b, e, k);
        // The side the edge enters by last and the one it leaves by first,
        // and the side each ties with, if any: the edge passes through
        // their corner there. An end lies beyond two sides at most.
        int enter = -1, leave = -1, enter_tie = -1, leave_tie = -1;
        for (int k = 0; k < 4; ++k) {
            if (Beyond(a, k)) {
                int o = enter < 0 ? 1 : Order(a, b, k, true, enter, true);
                if (o > 0) enter = k, enter_tie = -1;
                if (o == 0) enter_tie = k;
            }
            if (Beyond(b, k)) {
                int o = leave < 0 ? -1 : Order(a, b, k, false, leave, false);
                if (o < 0) leave = k, leave_tie = -1;
                if (o == 0) leave_tie = k;
            }
        }
        // t_enter against t_leave: 0 and 1 where the edge starts or ends in the window.
        int o = enter < 0 && leave < 0 ? -1
                : enter < 0            ? (OnLine(a, leave) ? 0 : -1)
                : leave < 0            ? (OnLine(b, enter) ? 0 : -1)
                                       : Order(a, b, enter, true, leave, false);
        if (o > 0) return Span(Out);  // past a corner, outside
        if (o == 0) {  // it touches the window at one point
            if (enter < 0) {  // its first end, on the outline
                Span(Out);
            } else if (leave < 0) {  // its second end
                Span(Out);
                Meets(b, e, 0);
            } else {
                Span(Out);
                Meets(CornerAt(Meeting(enter, leave)), e, 0);
                Span(Out);
            }
            return;
        }
        Exact<T> along;
        if (enter >= 0) {
            Span(Out);
            if (enter_tie >= 0)
                Meets(CornerAt(Meeting(enter, enter_tie)), e, 0);
            else
                Meets(Meet(a, b, enter, &along), e, 0, &along);
        }
        Span(In);
        if (leave >= 0) {
            if (leave_tie >= 0)
                Meets(CornerAt(Meeting(leave, leave_tie)), e, 0);
            else
                Meets(Meet(a, b, leave, &along), e, 0, &along);
            Span(Out);
        }
    }

    // An edge along side k's line: in along the side where it runs the way
    // the outline does, out the other way and beyond the side's corners.
    void Along(Xy<T> a, Xy<T> b, int e, int k) {
        bool across = k == 0 || k == 2;  // the line is horizontal: x runs along it
        T from = across ? a.x : a.y, to = across ? b.x : b.y;
        T lo = across ? w.left : w.top, hi = across ? w.right : w.bottom;
        bool forward = to > from, clockwise = k < 2 ? forward : !forward;
        T first = forward ? std::max(from, lo) : std::min(from, hi), last = forward ? std::min(to, hi) : std::max(to, lo);
        if (forward ? first > last : first < last) return Span(Out);
        auto point = [&](T v) { return across ? Xy<T>{v, a.y} : Xy<T>{a.x, v}; };
        if (first != from) {
            Span(Out);
            Meets(point(first), e, 0);
        }
        if (first != last) Span(clockwise ? In : Out);
        if (last != to) {
            Meets(point(last), e, 0);
            Span(Out);
        }
    }

    // Whether the window's middle lies inside the polygon, by the edges that
    // cross the horizontal line through it to its right. Only asked when
    // the polygon's outline does not pass through the window's inside.
    bool HoldsMiddle(const std::vector<Xy<T>> &corners) const {
        T cx = (T)((Of((int)w.left) + Of((int)w.right)) / Of(2)), cy = (T)((Of((int)w.top) + Of((int)w.bottom)) / Of(2));
        bool inside = false;
        for (size_t i = 0; i < corners.size(); ++i) {
            Xy<T> a = corners[i], b = corners[(i + 1) % corners.size()];
            if ((a.y > cy) == (b.y > cy)) continue;
            T d = (T)((Of(a.x) - Of(cx)) * (Of(b.y) - Of(a.y)) + (Of(cy) - Of(a.y)) * (Of(b.x) - Of(a.x)));
            if (b.y > a.y ? d > 0 : d < 0) inside = !inside;
        }
        return inside;
    }
};

// Twice the signed area, positive for a ring clockwise on the screen.
template <class T>
T Doubled(const std::vector<Xy<T>> &ring) {
    using W = Wide<T>;
    W sum = W(0);
    for (size_t i = 0; i < ring.size(); ++i) {
        Xy<T> a = ring[i], b = ring[(i + 1) % ring.size()];
        sum = sum + (W(a.x) * W(b.y) - W(b.x) * W(a.y));
    }
    return (T)sum;
}

// The ring without points that repeat the one before, the last against
// the first too.
template <class T>
std::vector<Xy<T>> Distinct(const std::vector<Xy<T>> &points) {
    std::vector<Xy<T>> ring;
    for (Xy<T> p : points)
        if (ring.empty() || !Same(ring.back(), p)) ring.push_back(p);
    while (ring.size() > 1 && Same(ring.back(), ring.front())) ring.pop_back();
    return ring;
}

// Higher on the screen, then to the left.
template <class T>
bool Reading(Xy<T> a, Xy<T> b) {
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

}  // namespace

template <class T>
WeilerAtherton<T> weiler_atherton_clip(const std::vector<Point> &polygon, ClipWindow window, int variant) {
    using W = Wide<T>;
    WeilerAtherton<T> r = {false, {}, {}, ContainsNothing, {}, {}, {}};
    Rule<T> rule = {window, {}};
    int m = (int)polygon.size() - 1;  // corners
    std::vector<Xy<T>> given;
    for (int i = 0; i < m; ++i) given.push_back({(T)polygon[i].x, (T)polygon[i].y});
    r.reversed = m > 0 && Doubled(given) < 0;
    // The walk: the corners in order, clockwise, each with its number and
    // the number of the edge that leaves it.
    std::vector<int> order;
    for (int k = 0; k < m; ++k) order.push_back(r.reversed ? (m - k) % m : k);
    for (int k = 0; k < m; ++k) {
        int i = order[k], j = order[(k + 1) % m];
        if (Same(given[i], given[j])) continue;
        rule.Edge(given[i], given[j], r.reversed ? j + 1 : i + 1, i + 1);
    }
    const std::vector<Token<T>> &tokens = rule.tokens;
    int n = (int)tokens.size(), first_span = -1;
    for (int i = 0; i < n && first_span < 0; ++i)
        if (tokens[i].kind == In || tokens[i].kind == Out) first_span = i;
    if (first_span < 0) return r;

    // Whether the walk turns back round the outside at the given corner:
    // against the clockwise turn of a convex corner.
    auto reflex = [&](int corner) {
        int k = 0;
        while (order[k] != corner - 1) ++k;
        Xy<T> v = given[order[k]], before = v, after = v;
        for (int i = 1; i < m && Same(before, v); ++i) before = given[order[(k - i + m) % m]];
        for (int i = 1; i < m && Same(after, v); ++i) after = given[order[(k + i) % m]];
        return (T)((W(v.x) - W(before.x)) * (W(after.y) - W(v.y)) - (W(v.y) - W(before.y)) * (W(after.x) - W(v.x))) < 0;
    };
    // The crossings: where the spans change, at the point on the outline
    // between them, and where the polygon comes to the outline from the
    // inside and goes back in round the outside, so that its inside in the
    // window is two pieces that meet there: it leaves and enters at that
    // point. The touches: points on the outline between spans out. Found
    // from the first span round to it, then put in the walk's order from
    // its first corner.
    std::vector<std::pair<int, bool>> found;  // token, entering
    std::vector<int> touched;
    int status = tokens[first_span].kind, on = -1;
    for (int step = 1; step <= n; ++step) {
        int i = (first_span + step) % n;
        const Token<T> &t = tokens[i];
        if (t.kind == OnOutline) on = i;
        if (t.kind != In && t.kind != Out) continue;
        if (t.kind != status) {
            found.push_back({on, t.kind == In});
        } else if (on >= 0 && t.kind == Out) {
            touched.push_back(on);
        } else if (on >= 0 && tokens[on].corner && reflex(tokens[on].corner)) {
            found.push_back({on, false});
            found.push_back({on, true});
        }
        status = t.kind;
        on = -1;
    }
    std::sort(found.begin(), found.end());
    std::sort(touched.begin(), touched.end());
    for (int i : touched) {
        const Token<T> &t = tokens[i];
        r.touches.push_back({t.at, t.place, t.corner ? 0 : t.edge, t.corner});
    }
    std::vector<Exact<T>> alongs;  // each crossing's coordinate along its side as computed
    for (size_t c = 0; c < found.size(); ++c) {
        const Token<T> &t = tokens[found[c].first];
        alongs.push_back(t.along);
        Crossing<T> x = {t.at, t.place, found[c].second, t.corner ? 0 : t.edge, t.corner, {}};
        int start = found[c].first, gap = (found[(c + 1) % found.size()].first - start + n) % n;
        for (int step = 1; step < gap; ++step) {
            const Token<T> &t = tokens[(start + step) % n];
            if ((t.kind == OnOutline || t.kind == OffOutline) && t.corner) x.after.push_back(t.at);
        }
        r.crossings.push_back(x);
    }

    std::vector<std::vector<Xy<T>>> rings;
    if (r.crossings.empty()) {
        std::vector<Xy<T>> corners;
        for (const Token<T> &t : tokens)
            if ((t.kind == OnOutline || t.kind == OffOutline) && t.corner) corners.push_back(t.at);
        if (status == In) {
            r.contains = ContainsPolygon;
            rings.push_back(corners);
        } else if (rule.HoldsMiddle(corners)) {
            r.contains = ContainsWindow;
            rings.push_back({rule.CornerAt(0), rule.CornerAt(1), rule.CornerAt(2), rule.CornerAt(3)});
        }
    }

    // The walks, each from the first entering crossing that no walk has
    // taken yet.
    const std::vector<Crossing<T>> &xs = r.crossings;
    int nx = (int)xs.size();
    std::vector<bool> enters, taken(nx);
    for (const Crossing<T> &x : xs) enters.push_back(variant == WalkSwapped ? !x.entering : x.entering);
    auto key = [&](int c) { return rule.KeyOf(xs[c].at, xs[c].place, alongs[c]); };
    bool backwards = variant == WalkBackwards;
    // The entering crossing next along the window's outline from crossing
    // c: the first after it clockwise, or backwards before it; one at the
    // same point comes last, a whole round on.
    auto next_entering = [&](int c) {
        int best = -1;
        bool best_wrapped = false;
        for (int e = 0; e < nx; ++e) {
            if (!enters[e] || e == c) continue;
            bool wrapped = backwards ? !Before(key(e), key(c)) : !Before(key(c), key(e));
            bool better = best < 0 || (wrapped != best_wrapped ? !wrapped
                                       : backwards         ? Before(key(best), key(e))
                                                           : Before(key(e), key(best)));
            if (better) best = e, best_wrapped = wrapped;
        }
        return best;
    };
    for (int first = 0; first < nx; ++first) {
        if (!enters[first] || taken[first]) continue;
        Walk<T> walk = {{}, 0};
        for (int at = first;;) {
            taken[at] = true;
            int leaving = (at + 1) % nx, next = next_entering(leaving);
            Stretch<T> polygon_part = {false, at, leaving, {xs[at].at}, {}};
            polygon_part.points.insert(polygon_part.points.end(), xs[at].after.begin(), xs[at].after.end());
            polygon_part.points.push_back(xs[leaving].at);
            walk.stretches.push_back(polygon_part);
            Stretch<T> window_part = {true, leaving, next, {xs[leaving].at}, {}};
            bool closing = next == first || taken[next];
            if (variant != WalkCornersSkipped && !(variant == WalkNotClosed && closing)) {
                Key<T> from = key(leaving), to = key(next);
                for (int i = 0; i < 4; ++i) {
                    int c = backwards ? (from.side - i + 4) % 4 : (from.side + 1 + i) % 4;
                    if (backwards ? Between(to, rule.CornerKey(c), from) : Between(from, rule.CornerKey(c), to)) {
                        window_part.points.push_back(rule.CornerAt(c));
                        window_part.corners.push_back(rule.CornerAt(c));
                    }
                }
            }
            window_part.points.push_back(xs[next].at);
            walk.stretches.push_back(window_part);
            // A crossing another walk took would close a loop that does not
            // return to this walk's first: taken as its end all the same.
            if (closing) break;
            at = next;
        }
        std::vector<Xy<T>> points;
        for (const Stretch<T> &s : walk.stretches) points.insert(points.end(), s.points.begin(), s.points.end());
        rings.push_back(points);
        walk.piece = (int)rings.size() - 1;
        r.walks.push_back(walk);
    }

    // The pieces in the lesson's order, each from its topmost corner; two
    // that meet there by the corners after it.
    std::vector<int> by(rings.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        rings[i] = Distinct(rings[i]);
        std::rotate(rings[i].begin(), std::min_element(rings[i].begin(), rings[i].end(), Reading<T>), rings[i].end());
        by[i] = (int)i;
    }
    std::sort(by.begin(), by.end(), [&](int a, int b) {
        return std::lexicographical_compare(rings[a].begin(), rings[a].end(), rings[b].begin(), rings[b].end(),
                                            Reading<T>);
    });
    std::vector<int> place(rings.size());
    for (size_t k = 0; k < by.size(); ++k) {
        place[by[k]] = (int)k;
        std::vector<Xy<T>> piece = rings[by[k]];
        r.areas.push_back((T)(W(Doubled(piece)) / W(2)));
        if (!piece.empty()) piece.push_back(piece[0]);
        r.pieces.push_back(piece);
    }
    for (Walk<T> &walk : r.walks) walk.piece = place[walk.piece];
    return r;
}

template WeilerAtherton<float> weiler_atherton_clip(const std::vector<Point> &, ClipWindow, int);
template WeilerAtherton<long double> weiler_atherton_clip(const std::vector<Point> &, ClipWindow, int);

}  // namespace clipdemo
