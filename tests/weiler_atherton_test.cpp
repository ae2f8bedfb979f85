// Weiler-Atherton: its pieces against the true intersection from the
// general clipping library on every seed's polygon and the hard polygons,
// and its textbook form against its own rule; each named case's pieces as
// its line says; the lines of --explain; the judge of a student's pieces;
// and the spans that fill a piece on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "algorithms/sutherland_hodgman/sutherland_hodgman.h"
#include "algorithms/weiler_atherton/explanation.h"
#include "algorithms/weiler_atherton/rule.h"
#include "algorithms/weiler_atherton/weiler_atherton.h"
#include "concave/true_pieces.h"
#include "geometry/spans.h"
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
    // In reading order of their corners, the first, then the next: pieces
    // that meet at their first corner come in either order.
    auto reading = [](const std::vector<Corner> &a, const std::vector<Corner> &b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](Corner p, Corner q) {
            return p.y < q.y || (p.y == q.y && p.x < q.x);
        });
    };
    std::vector<size_t> mine(truth.size()), theirs(truth.size());
    for (size_t k = 0; k < truth.size(); ++k) mine[k] = theirs[k] = k;
    std::sort(mine.begin(), mine.end(),
              [&](size_t a, size_t b) { return reading(Turning(r.pieces[a]), Turning(r.pieces[b])); });
    std::sort(theirs.begin(), theirs.end(),
              [&](size_t a, size_t b) { return reading(Turning(truth[a].c), Turning(truth[b].c)); });
    for (size_t i = 0; i < truth.size(); ++i) {
        size_t k = mine[i];
        const Piece &true_piece = truth[theirs[i]];
        std::vector<Corner> p = Turning(r.pieces[k]), t = Turning(true_piece.c);
        long double area = Area(r.pieces[k]), within = 1e-6L * true_piece.area;
        if (!strict) within = std::max(within, Rounding(r.pieces[k]));
        if (fabsl(area - true_piece.area) > within)
            return "piece " + std::to_string(k + 1) + ": area " + std::to_string((double)area) + ", the truth's " +
                   std::to_string(true_piece.area);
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

// A case's polygon, closed.
std::vector<Point> Polygon(const NamedCase &c) {
    std::vector<Point> polygon;
    char why[200];
    EXPECT_TRUE(read_corners(c.given, 99, 639, 479, polygon, why, sizeof why)) << c.name << ": " << why;
    if (!polygon.empty()) polygon.push_back(polygon[0]);
    return polygon;
}

// The named cases and hard polygons of both polygon clippers.
std::vector<const NamedCase *> AllCases() {
    std::vector<const NamedCase *> all;
    for (int i = 0; i < nhard_polygons; ++i) all.push_back(&hard_polygons[i]);
    for (int i = 0; i < nnamed_cases; ++i) all.push_back(&named_cases[i]);
    for (int i = 0; i < nweiler_atherton_hard; ++i) all.push_back(&weiler_atherton_hard[i]);
    for (int i = 0; i < nweiler_atherton_cases; ++i) all.push_back(&weiler_atherton_cases[i]);
    return all;
}

TEST(WeilerAtherton, PiecesAreTheTrueOnesOnTheHardPolygonsAndTheCases) {
    for (const NamedCase *c : AllCases()) EXPECT_EQ("", Differs(Polygon(*c), c->window, false)) << c->name;
}

// The textbook's form, in long double, is the reference of --check's
// textbook rule: it gives the program's pieces within the rule's 0.01, so
// that a correct clipper passes either way.
TEST(WeilerAtherton, TheTextbookFormGivesTheRulesPiecesWithinAHundredth) {
    auto near = [](const WeilerAtherton<float> &own, const WeilerAtherton<long double> &textbook) {
        if (own.pieces.size() != textbook.pieces.size()) return false;
        for (size_t k = 0; k < own.pieces.size(); ++k) {
            if (own.pieces[k].size() != textbook.pieces[k].size()) return false;
            for (size_t i = 0; i < own.pieces[k].size(); ++i)
                if (fabsl(own.pieces[k][i].x - textbook.pieces[k][i].x) > 0.01L ||
                    fabsl(own.pieces[k][i].y - textbook.pieces[k][i].y) > 0.01L)
                    return false;
        }
        return true;
    };
    for (unsigned seed = 0; seed < 65536; seed += 3) {
        Random random = {seed};
        std::vector<Point> polygon = random_polygon(random, frame, own);
        ASSERT_TRUE(near(weiler_atherton_clip<float>(polygon, own), weiler_atherton_clip<long double>(polygon, own)))
            << "seed " << seed;
    }
    for (const NamedCase *c : AllCases()) {
        std::vector<Point> polygon = Polygon(*c);
        EXPECT_TRUE(near(weiler_atherton_clip<float>(polygon, c->window),
                         weiler_atherton_clip<long double>(polygon, c->window)))
            << c->name;
    }
}

// Each named case gives the pieces its line in --case=list says: their
// number in words, and here their corners and areas as --trace writes them.
TEST(WeilerAtherton, EachNamedCaseGivesThePiecesItsLineSays) {
    const std::string u1 = "piece 1: 250,164 290,164 290,314 250,314 250,164 (area 6000)",
                      u2 = "piece 2: 350,164 390,164 390,314 350,314 350,164 (area 6000)";
    const struct {
        const char *name;
        std::vector<std::string> pieces;
    } cases[] = {
        {"u", {u1, u2}},
        {"comb",
         {"piece 1: 240,164 270,164 270,314 240,314 240,164 (area 4500)",
          "piece 2: 300,164 330,164 330,314 300,314 300,164 (area 4500)",
          "piece 3: 360,164 390,164 390,314 360,314 360,164 (area 4500)"}},
        {"vertex", {"piece 1: 260,164 318.299988,164 419,240 320.950012,314 260,314 260,164 (area 16395.5508)"}},
        {"edge", {"piece 1: 219,164 380,164 380,250 219,250 219,164 (area 13846)"}},
        {"touching", {}},
        {"around", {"piece 1: 219,164 419,164 419,314 219,314 219,164 (area 30000)"}},
        {"outside", {}},
        {"inside", {"piece 1: 250,200 300,250 350,200 380,280 240,290 250,200 (area 7750)"}},
        {"along-outside", {}},
        {"notches",
         {"piece 1: 219,164 300,164 300,200 320,200 320,164 419,164 419,314 320,314 320,280 300,280 300,314 219,314 "
          "219,164 (area 28600)"}},
        {"corners", {"piece 1: 300,164 419,164 419,314 300,314 300,164 (area 17850)"}},
        {"turning-back",
         {"piece 1: 219,164 250,164 219,217.320007 219,164 (area 826.460083)",
          "piece 2: 250,164 264,164 300,200 250,164 (area 252)"}},
        {"backwards", {u1, u2}},
    };
    const char *const counts[] = {"no piece", "one piece", "two pieces", "three pieces"};
    ASSERT_EQ(sizeof cases / sizeof *cases, (size_t)nweiler_atherton_cases);
    for (size_t i = 0; i < sizeof cases / sizeof *cases; ++i) {
        const NamedCase &c = weiler_atherton_cases[i];
        ASSERT_STREQ(cases[i].name, c.name);
        std::vector<std::string> lines = piece_lines(weiler_atherton_clip<float>(Polygon(c), c.window));
        EXPECT_EQ("pieces: " + std::to_string(cases[i].pieces.size()), lines[0]) << c.name;
        EXPECT_EQ(cases[i].pieces, std::vector<std::string>(lines.begin() + 1, lines.end())) << c.name;
        EXPECT_NE(std::string::npos, std::string(c.about).find(counts[cases[i].pieces.size()]))
            << c.name << ": " << c.about;
    }
}

std::vector<std::string> Explained(const char *given, ClipWindow w = own) {
    NamedCase c = {"given", "", given, w};
    WeilerAtherton<float> clip = weiler_atherton_clip<float>(Polygon(c), w);
    std::vector<std::string> lines = crossing_lines(clip);
    for (size_t k = 0; k < clip.walks.size(); ++k)
        for (const std::string &line : walk_lines(clip, (int)k)) lines.push_back(line);
    return lines;
}

// The lines a page draws every step from: each crossing and touch with its
// place, entering or leaving and where it lies on the polygon; each walk's
// stretches, their points in order and the window's corners they take.
TEST(WeilerAtherton, ExplainsEachCrossingAndEachWalkAsFields) {
    EXPECT_EQ(std::vector<std::string>({
                  "orientation: clockwise",
                  "crossings: 2",
                  "crossing 1: 219,164 at the top left corner: entering: edge 1",
                  "crossing 2: 219,233 on the left side: leaving: edge 2",
                  "walk 1 along the polygon: crossing 1 to crossing 2: 219,164 288,233 219,233",
                  "walk 1 along the window: crossing 2 to crossing 1: 219,233 219,164: window corners: none",
                  "walk 1: closed: piece 1",
              }),
              Explained("150,95 288,233 150,233"));
    // Turning back in at a corner on the top side: it leaves and enters there.
    std::vector<std::string> back = Explained("200,100 300,200 250,164 200,250 120,250 120,100");
    EXPECT_EQ("crossing 2: 250,164 on the top side: leaving: corner 3", back[3]);
    EXPECT_EQ("crossing 3: 250,164 on the top side: entering: corner 3", back[4]);
    EXPECT_EQ("walk 2 along the window: crossing 4 to crossing 3: 219,217.320007 219,164 250,164: window corners: "
              "219,164",
              back[10]);
    EXPECT_EQ("walk 2: closed: piece 1", back[11]) << "the pieces in the lesson's order";
    // Touching is not crossing; with no crossing, which lies in which.
    EXPECT_EQ(std::vector<std::string>({"orientation: clockwise", "crossings: 0",
                                        "touching 1: 219,164 at the top left corner: corner 1", "no crossing: apart"}),
              Explained("219,164 160,150 200,100"));
    EXPECT_EQ(std::vector<std::string>({"orientation: clockwise", "crossings: 0",
                                        "touching 1: 250,314 on the bottom side: corner 1",
                                        "touching 2: 350,314 on the bottom side: corner 2", "no crossing: apart"}),
              Explained("250,314 350,314 350,400 250,400"));
    EXPECT_EQ("no crossing: window inside polygon", Explained("100,100 540,100 540,400 100,400")[2]);
    EXPECT_EQ("no crossing: polygon inside window", Explained("250,200 300,250 350,200")[2]);
    // Counterclockwise: walked from the first corner backwards, the edges
    // named as given.
    std::vector<std::string> ccw = Explained("150,233 288,233 150,95");
    EXPECT_EQ("orientation: counterclockwise: reversed", ccw[0]);
    EXPECT_EQ("crossing 1: 219,164 at the top left corner: entering: edge 2", ccw[2]);
    EXPECT_EQ("crossing 2: 219,233 on the left side: leaving: edge 1", ccw[3]);
}

// A student's pieces, from a polygon and its "piece:" lines.
Verdict Judged(const char *given, const std::string &answer, int rule = RuleTextbook) {
    NamedCase c = {"given", "", given, own};
    return weiler_atherton_judge({"the polygon", {own, frame, Polygon(c), {}}}, rule, answer);
}

const char u_given[] = "250,120 290,120 290,340 350,340 350,120 390,120 390,380 250,380";

TEST(WeilerAthertonJudge, PiecesInAnyOrderFromAnyCornerEitherWay) {
    EXPECT_TRUE(Judged(u_given, "piece: 250,164 290,164 290,314 250,314 250,164\n"
                                "piece: 350,164 390,164 390,314 350,314 350,164\n")
                    .agrees);
    EXPECT_TRUE(Judged(u_given, "more lines\npiece: 390,314.004 390,164 350,164 350,314\n"
                                "piece: 290,164 290,314 250,314 250,164 250,164\n")
                    .agrees)
        << "the other order, another first corner, counterclockwise, repeated corners, within 0.01";
    EXPECT_TRUE(Judged("20,30 120,30 70,120", "").agrees) << "no line is no piece";

    // One piece short: the second missing, the first corner of it the first that differs.
    Verdict v = Judged(u_given, "piece: 250,164 290,164 290,314 250,314\n");
    EXPECT_FALSE(v.agrees);
    EXPECT_EQ("piece 2", v.line);
    EXPECT_TRUE(v.yours.empty());
    EXPECT_EQ(1, v.at);
    EXPECT_EQ("", v.first_yours);
    EXPECT_EQ("350,164", v.first_reference);
    EXPECT_EQ("walk 2 along the polygon: crossing 3 to crossing 4: 350,314 350,164", v.reference_edges[0]);
    // One too many: past the reference's pieces, index none.
    v = Judged("250,200 300,250 350,200", "piece: 250,200 300,250 350,200\npiece: 1,2 3,4 5,6\n");
    EXPECT_EQ("piece 2", v.line);
    EXPECT_EQ(0, v.at);
    EXPECT_EQ("1,2", v.first_yours);
    EXPECT_TRUE(v.reference.empty());
    // A corner off: the first after one that agrees.
    v = Judged(u_given, "piece: 250,164 290,164 290,300 250,314\npiece: 350,164 390,164 390,314 350,314\n");
    EXPECT_EQ("piece 1", v.line);
    EXPECT_EQ(3, v.at);
    EXPECT_EQ("290,300", v.first_yours);
    EXPECT_EQ("290,314", v.first_reference);
    EXPECT_EQ(std::vector<std::string>({"250,164", "290,164", "290,300", "250,314"}), v.yours);
    // A line that does not read.
    v = Judged(u_given, "piece: 250,164 290,x\n");
    EXPECT_EQ("unreadable", v.failure.reason);
    EXPECT_EQ("piece 1", v.failure.line);
    EXPECT_EQ("290,x", v.failure.corner);
    EXPECT_EQ("wrote a piece: line for piece 1 that does not read: \"290,x\" is not a corner X,Y",
              weiler_atherton_failed(v.failure));
}

// The pieces as a student's program writes them.
template <class T>
std::string Answer(const WeilerAtherton<T> &clip) {
    std::string answer;
    for (const std::vector<Xy<T>> &piece : clip.pieces) answer += "piece: " + points_text(piece) + "\n";
    return answer;
}

// Seed 95's polygon, where a crossing in real numbers lies so near the
// middle between two floats that its nearest float is not the rule's.
TEST(WeilerAthertonJudge, TheExactRuleTakesTheProgramsOwnFloats) {
    const char *seed_95 = "33,113 118,87 203,236 288,183 373,167 458,211 543,63 628,175 543,286 458,374 373,445 "
                          "288,246 203,254 118,323";
    NamedCase c = {"seed 95", "", seed_95, own};
    std::vector<Point> polygon = Polygon(c);
    std::string exact = Answer(weiler_atherton_clip<float>(polygon, own)),
                real = Answer(weiler_atherton_clip<long double>(polygon, own));
    EXPECT_TRUE(Judged(seed_95, exact, RuleExact).agrees);
    EXPECT_TRUE(Judged(seed_95, real).agrees);
    EXPECT_TRUE(Judged(seed_95, exact).agrees) << "the rule's floats are within 0.01 of the real numbers";
    Verdict v = Judged(seed_95, real, RuleExact);
    EXPECT_FALSE(v.agrees);
    EXPECT_EQ("219,252.49411", v.first_reference);
    EXPECT_EQ("219,252.494125", v.first_yours) << "read as a float";
    EXPECT_EQ("textbook-rule", v.mistake);
}

// Each mistake, as the textbook's faulty walk writes it, is named; and
// is told apart from the others on the case that shows it.
TEST(WeilerAthertonJudge, EachFaultyWalkIsNamed) {
    const struct {
        int variant;
        const char *case_name, *mistake;
    } cases[] = {
        {WalkBackwards, "u", "window-backwards"},
        {WalkSwapped, "u", "entering-swapped"},
        {WalkNotClosed, "notches", "piece-not-closed"},
        {WalkCornersSkipped, "notches", "window-corners-skipped"},
    };
    for (const auto &c : cases) {
        const NamedCase *named = nullptr;
        for (int i = 0; i < nweiler_atherton_cases; ++i)
            if (!strcmp(weiler_atherton_cases[i].name, c.case_name)) named = &weiler_atherton_cases[i];
        ASSERT_TRUE(named);
        std::vector<Point> polygon = Polygon(*named);
        std::string answer = Answer(weiler_atherton_clip<long double>(polygon, own, c.variant));
        Verdict v = weiler_atherton_judge({"faulty", {own, frame, polygon, {}}}, RuleTextbook, answer);
        EXPECT_FALSE(v.agrees) << c.mistake;
        EXPECT_EQ(c.mistake, v.mistake) << answer;
        EXPECT_NE("", weiler_atherton_said(v)) << c.mistake;
    }
}

TEST(Spans, FillEachRowBetweenTheEdgesByTheEvenOddRule) {
    // A square: its rows from the top down to before the bottom.
    std::vector<Span> square = spans_of({{10, 10}, {14, 10}, {14, 13}, {10, 13}, {10, 10}});
    ASSERT_EQ(3u, square.size());
    EXPECT_EQ(10, square[0].y);
    EXPECT_EQ(10, square[0].left);
    EXPECT_EQ(14, square[0].right);
    EXPECT_EQ(12, square[2].y);
    // A U: two spans on the rows of its arms, one on its foot; a corner at a
    // row counts once.
    std::vector<Span> u = spans_of({{0, 0}, {2, 0}, {2, 4}, {6, 4}, {6, 0}, {8, 0}, {8, 6}, {0, 6}, {0, 0}});
    int arms = 0, foot = 0;
    for (const Span &s : u) (s.y < 4 ? arms : foot) += 1;
    EXPECT_EQ(8, arms) << "rows 0 to 3, two spans each";
    EXPECT_EQ(2, foot) << "rows 4 and 5";
    // A triangle's slanted edges, their crossings rounded, halves up.
    std::vector<Span> t = spans_of({{0, 0}, {4, 4}, {0, 4}, {0, 0}});
    ASSERT_EQ(4u, t.size());
    EXPECT_EQ(0, t[0].right);
    EXPECT_EQ(2, t[2].right);
    std::vector<Span> half = spans_of({{0.5f, 0}, {3.5f, 0}, {3.5f, 2}, {0.5f, 2}, {0.5f, 0}});
    EXPECT_EQ(1, half[0].left);
    EXPECT_EQ(4, half[0].right);
    EXPECT_TRUE(spans_of({{0, 5}, {9, 5}, {0, 5}}).empty()) << "a flat ring fills nothing";
}


}  // namespace
