// What --explain writes after a cycle's last side: the true pieces of the
// polygon in the window, the bridges of the result and, after a crossing by
// rounding, both areas. The pieces are checked against computations of this
// file's own: the area of the polygon in the window by clipping it in double
// precision, and the pieces one by one by counting sample points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program.h"
#include "src/clipdemo.h"
#include "algorithms/sutherland_hodgman/sutherland_hodgman.h"

namespace {

struct Xy {
    double x, y;
};
using Ring = std::vector<Xy>;  // closed: the last corner repeats the first

Ring ring(const std::string &text) {
    std::istringstream in(text);
    Ring r;
    for (std::string c; in >> c && c[0] != '(';) r.push_back({atof(c.c_str()), atof(c.c_str() + c.find(',') + 1)});
    return r;
}

// One cycle's lines: the polygon, the result, and the closing lines.
struct Cycle {
    Ring polygon, result;
    std::string pieces;  // what follows "pieces: "
    std::vector<Ring> piece;
    std::vector<double> area;
    std::string bridges;  // the whole line
    bool areas = false;   // an "area:" line came
    double result_area = 0, pieces_area = 0;
};

std::vector<Cycle> cycles_of(const std::string &out) {
    std::vector<Cycle> all;
    for (const std::string &line : lines_of(out)) {
        std::string rest = line.substr(line.find(':') + 1);
        if (line.rfind("polygon:", 0) == 0) {
            all.push_back({});
            all.back().polygon = ring(rest);
        } else if (line.rfind("left:", 0) == 0) {
            all.back().result = ring(rest);
        } else if (line.rfind("pieces: ", 0) == 0) {
            all.back().pieces = line.substr(8);
        } else if (line.rfind("piece ", 0) == 0) {
            all.back().piece.push_back(ring(rest));
            all.back().area.push_back(atof(line.c_str() + line.find("(area ") + 6));
            EXPECT_EQ(std::to_string(all.back().piece.size()), line.substr(6, line.find(':') - 6)) << line;
        } else if (line.rfind("bridges: ", 0) == 0) {
            all.back().bridges = line;
        } else if (line.rfind("area: ", 0) == 0) {
            all.back().areas = true;
            EXPECT_EQ(2, sscanf(line.c_str(), "area: %lf of the result, %lf of the true pieces", &all.back().result_area,
                                &all.back().pieces_area))
                << line;
        }
    }
    return all;
}

double area(const Ring &r) {
    double twice = 0;
    for (size_t i = 0; i + 1 < r.size(); ++i) twice += r[i].x * r[i + 1].y - r[i + 1].x * r[i].y;
    return twice / 2;
}

// The area of the simple polygon r within the window from (l, t) to (rt, b):
// clipped in double precision against each side's half plane, which gives
// the area right whatever the pieces (the joins enclose nothing).
double area_in(Ring r, double l, double t, double rt, double b) {
    for (int k = 0; k < 4; ++k) {
        auto in = [&](Xy p) { return k == 0 ? p.y >= t : k == 1 ? p.x <= rt : k == 2 ? p.y <= b : p.x >= l; };
        auto cross = [&](Xy p, Xy q) {
            double s = k == 0 ? (t - p.y) / (q.y - p.y)
                     : k == 1 ? (rt - p.x) / (q.x - p.x)
                     : k == 2 ? (b - p.y) / (q.y - p.y)
                              : (l - p.x) / (q.x - p.x);
            return Xy{p.x + s * (q.x - p.x), p.y + s * (q.y - p.y)};
        };
        Ring out;
        for (size_t i = 0; i + 1 < r.size(); ++i) {
            Xy p = r[i], q = r[i + 1];
            if (in(p)) out.push_back(p);
            if (in(p) != in(q)) out.push_back(cross(p, q));
        }
        if (out.empty()) return 0;
        out.push_back(out[0]);
        r = out;
    }
    return fabs(area(r));
}

// Whether (x, y) lies inside r by the crossings of a ray to the right.
bool inside(const Ring &r, double x, double y) {
    bool in = false;
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        Xy p = r[i], q = r[i + 1];
        if ((p.y > y) != (q.y > y) && x < p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y)) in = !in;
    }
    return in;
}

// The winding number of r around (x, y).
int winding(const Ring &r, double x, double y) {
    int w = 0;
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        Xy p = r[i], q = r[i + 1];
        double side = (q.x - p.x) * (y - p.y) - (x - p.x) * (q.y - p.y);
        if (p.y <= y && q.y > y && side > 0) ++w;
        if (p.y > y && q.y <= y && side < 0) --w;
    }
    return w;
}

// Whether (x, y) lies within d of an edge of r.
bool near(const Ring &r, double x, double y, double d) {
    for (size_t i = 0; i + 1 < r.size(); ++i) {
        Xy p = r[i], q = r[i + 1];
        double ux = q.x - p.x, uy = q.y - p.y, l = ux * ux + uy * uy;
        double s = l ? std::clamp(((x - p.x) * ux + (y - p.y) * uy) / l, 0.0, 1.0) : 0;
        if (hypot(p.x + s * ux - x, p.y + s * uy - y) < d) return true;
    }
    return false;
}

double perimeter(const Ring &r) {
    double s = 0;
    for (size_t i = 0; i + 1 < r.size(); ++i) s += hypot(r[i + 1].x - r[i].x, r[i + 1].y - r[i].y);
    return s;
}

const double own[4] = {219, 164, 419, 314};  // the program's window

// Checks the pieces of one cycle against the polygon: their total against
// the area clipped here, each piece clockwise on the screen from its topmost
// corner, and, with sample, each against the sample points of the polygon in
// the window that it holds: every such point in one piece exactly, and each
// piece's area as its points count it.
void check_pieces(const Cycle &c, const double *w, bool sample) {
    ASSERT_EQ(std::to_string(c.piece.size()), c.pieces);
    double total = 0;
    for (size_t i = 0; i < c.piece.size(); ++i) {
        const Ring &p = c.piece[i];
        SCOPED_TRACE("piece " + std::to_string(i + 1));
        EXPECT_GT(area(p), 0) << "clockwise on the screen: positive with y downward";
        EXPECT_NEAR(area(p), c.area[i], 1e-6 * c.area[i]);
        for (const Xy &q : p) {
            EXPECT_TRUE(q.y > p[0].y || (q.y == p[0].y && q.x >= p[0].x)) << "not from its topmost corner";
            EXPECT_TRUE(q.x >= w[0] && q.x <= w[2] && q.y >= w[1] && q.y <= w[3]) << "outside the window";
        }
        if (i) {
            EXPECT_TRUE(p[0].y > c.piece[i - 1][0].y || (p[0].y == c.piece[i - 1][0].y && p[0].x > c.piece[i - 1][0].x))
                << "not in the order of the first corners";
        }
        total += c.area[i];
    }
    EXPECT_NEAR(area_in(c.polygon, w[0], w[1], w[2], w[3]), total, 1e-3);
    if (!sample) return;
    // Eight by eight points a pixel, off the whole and half pixels where the
    // cases' corners and sides lie.
    const double step = 1.0 / 8;
    std::vector<int> count(c.piece.size());
    for (double y = w[1] + step / 2; y < w[3]; y += step)
        for (double x = w[0] + step / 2; x < w[2]; x += step) {
            if (near(c.polygon, x, y, 1e-3)) continue;  // the pieces' corners are printed to 9 digits
            int in = 0;
            for (size_t i = 0; i < c.piece.size(); ++i)
                if (inside(c.piece[i], x, y)) ++in, ++count[i];
            ASSERT_EQ(inside(c.polygon, x, y) ? 1 : 0, in) << "at " << x << "," << y;
        }
    for (size_t i = 0; i < c.piece.size(); ++i)
        EXPECT_NEAR(c.area[i], count[i] * step * step, perimeter(c.piece[i]) * step) << "piece " << i + 1;
}

// Each bridge of the result encloses nothing: the result winds around the
// points just beside its middle, on either side, no times.
void check_bridges(const Cycle &c) {
    std::string list = c.bridges.substr(9);
    if (list == "none") return;
    std::istringstream in(list);
    for (std::string a, b; in >> a >> b;) {
        if (b.back() == ';') b.pop_back();
        Xy p = ring(a)[0], q = ring(b)[0], m = {(p.x + q.x) / 2, (p.y + q.y) / 2};
        SCOPED_TRACE(c.bridges);
        EXPECT_TRUE(p.x == q.x || p.y == q.y) << "a bridge runs along a side";
        // Beside it by a thousandth of its length: a bridge can be shorter than a pixel.
        double d = std::min(1e-3, std::max(fabs(q.x - p.x), fabs(q.y - p.y)) / 1000);
        double dx = p.y == q.y ? 0 : d, dy = p.y == q.y ? d : 0;
        EXPECT_EQ(0, winding(c.result, m.x + dx, m.y + dy));
        EXPECT_EQ(0, winding(c.result, m.x - dx, m.y - dy));
    }
}

// Every named case: its pieces, its bridges, and whether rounding made the
// areas differ.
TEST(Lesson, TheNamedCases) {
    struct Expect {
        int pieces;
        const char *bridges;
        bool areas;
    };
    const std::map<std::string, Expect> expect = {
        {"convex", {1, "bridges: none", false}},
        {"u", {2, "bridges: 290,314 350,314", false}},  // the arms' feet cut off
        {"comb", {3, "bridges: 270,314 300,314; 330,314 360,314", false}},
        {"vertex", {1, "bridges: none", false}},
        {"edge", {1, "bridges: none", false}},
        {"around", {1, "bridges: none", false}},
        {"outside", {0, "bridges: none", false}},
        {"touching", {0, "bridges: none", false}},  // a point has no area
        {"equal", {1, "bridges: none", false}},
        {"rounding-edge", {1, "bridges: none", true}},
        {"rounding-corner", {1, "bridges: none", true}},
    };
    ASSERT_EQ(expect.size(), (size_t)clipdemo::nnamed_cases);
    for (int i = 0; i < clipdemo::nnamed_cases; ++i) {
        const clipdemo::NamedCase &e = clipdemo::named_cases[i];
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(expect.count(e.name));
        Outcome r = run_program({"--display=headless", "--explain", std::string("--case=") + e.name}, one_cycle);
        ASSERT_EQ(0, r.status) << r.err;
        std::vector<Cycle> c = cycles_of(r.out);
        ASSERT_EQ(1u, c.size()) << r.out;
        const Expect &x = expect.at(e.name);
        EXPECT_EQ(std::to_string(x.pieces), c[0].pieces);
        EXPECT_EQ(x.bridges, c[0].bridges);
        EXPECT_EQ(x.areas, c[0].areas);
        double w[4] = {(double)e.window.left, (double)e.window.top, (double)e.window.right, (double)e.window.bottom};
        check_pieces(c[0], w, true);
        check_bridges(c[0]);
    }
}

// Random polygons, and polygons chosen to be hard: where no crossing was
// taken by rounding the result's area is the pieces' total, and every
// bridge encloses nothing.
TEST(Lesson, AreasAgreeUnlessRoundingMovedACrossing) {
    std::vector<Cycle> all = cycles_of(run_program({"--display=headless", "--explain", "--seed=0"}, cycles(300)).out);
    for (const Cycle &c : cycles_of(run_program({"--display=headless", "--explain", "--seed=65300"}, cycles(100)).out))
        all.push_back(c);
    ASSERT_EQ(400u, all.size());
    std::string comb = "220,100";
    for (int x = 220; x < 390; x += 20)
        comb += " " + std::to_string(x) + ",300 " + std::to_string(x + 10) + ",300 " + std::to_string(x + 10) + ",150 " +
                std::to_string(x + 20) + ",150";
    comb += " 400,300 410,300 410,100";
    struct {
        const char *what, *polygon;
    } hard[] = {
        {"a comb of ten teeth from a bar above: nine bridges along the top", comb.c_str()},
        {"three bars joined above and below the window: a bridge along the top, one along the bottom",
         "240,120 330,120 330,340 360,340 360,150 390,150 390,360 300,360 300,140 270,140 270,330 240,330"},
        {"a cross, its arms through all four sides", "300,100 340,100 340,220 500,220 500,260 340,260 340,400 300,400 "
                                                     "300,260 150,260 150,220 300,220"},
        {"a diamond with its corners on the sides", "319,164 419,239 319,314 219,239"},
        {"a thin sliver across the window", "100,200 500,200.5 100,201"},
        {"counterclockwise U, its notch reaching below", "250,380 390,380 390,120 350,120 350,340 290,340 290,120 "
                                                         "250,120"},
        {"a V whose tip is the window's bottom left corner", "150,100 219,314 250,100"},
        {"an edge on the bottom side, half outside", "300,250 500,250 500,314 300,314"},
    };
    for (const auto &h : hard) {
        Outcome r = run_program({"--display=headless", "--explain", std::string("--polygon=") + h.polygon}, one_cycle);
        std::vector<Cycle> c = cycles_of(r.out);
        EXPECT_EQ(1u, c.size()) << h.what << "\n" << r.out << r.err;
        for (Cycle &one : c) {
            EXPECT_FALSE(one.bridges.empty()) << h.what;
            all.push_back(one);
        }
    }
    int compared = 0, rounded = 0, bridged = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const Cycle &c = all[i];
        SCOPED_TRACE(i < 400 ? "cycle " + std::to_string(i) : std::string(hard[i - 400].what));
        check_pieces(c, own, i >= 400);
        check_bridges(c);
        bridged += c.bridges != "bridges: none";
        double pieces = 0;
        for (double a : c.area) pieces += a;
        if (c.areas) {
            ++rounded;
            EXPECT_NEAR(pieces, c.pieces_area, 1e-4 * pieces);
            EXPECT_NEAR(fabs(area(c.result)), c.result_area, 1e-4 * pieces);
        } else {
            ++compared;
            // The crossings are rounded to single precision, some 2^-16 of a pixel.
            EXPECT_NEAR(pieces, fabs(area(c.result)), 1e-3 + perimeter(c.result) * 1e-4);
        }
    }
    EXPECT_GT(compared, 300);
    EXPECT_GT(rounded, 0);
    EXPECT_GE(bridged, 4);
}

// A polygon that crosses itself has no inside of its own: no true pieces,
// but bridges all the same.
TEST(Lesson, APolygonThatCrossesItself) {
    Outcome r = run_program({"--display=headless", "--explain", "--polygon=250,100 390,300 390,100 250,300"}, one_cycle);
    ASSERT_EQ(0, r.status) << r.err;
    std::vector<std::string> out = lines_of(r.out);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ("pieces: unknown: the polygon crosses or touches itself", out[out.size() - 2]);
    EXPECT_EQ("bridges: none", out.back());
}

}  // namespace
