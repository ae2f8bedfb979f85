// --window: the clip window of one's own. The trace is compared with a
// clipper written out here, side by side, straight from the rule; the
// pictures with the window's outline, the clipped polygon's edges and the
// message line drawn here on the memory screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "memory_screen.h"
#include "program.h"
#include "vga_palette.h"

namespace {

struct Box {
    int left, top, right, bottom;
    std::string arg() const {
        return "--window=" + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
               std::to_string(bottom);
    }
};

struct Corner {
    float x, y;
};
using Polygon = std::vector<Corner>;  // closed

Polygon parse(const std::string &text) {
    Polygon p;
    std::istringstream in(text);
    for (std::string c; in >> c;) p.push_back({strtof(c.c_str(), nullptr), strtof(c.c_str() + c.find(',') + 1, nullptr)});
    return p;
}

std::string format(const Polygon &p) {
    std::string s;
    for (const Corner &c : p) {
        char corner[40];
        snprintf(corner, sizeof corner, " %.9g,%.9g", c.x, c.y);
        s += corner;
    }
    return s;
}

int whole(float v) { return (int)std::floor((double)v + 0.5); }

// One side's pass, written out for that side: side 0 top (y = L, inside
// below), 1 right (x = L, inside left), 2 bottom (y = L, inside above),
// 3 left (x = L, inside right). Sums in the x87 unit's extended precision.
Polygon cut(const Polygon &p, int side, float L) {
    using X = long double;
    Polygon out;
    for (size_t j = 0; j + 1 < p.size(); ++j) {
        Corner s = p[j], e = p[j + 1];
        bool vertical = side == 1 || side == 3;
        float st = vertical ? s.x : s.y, et = vertical ? e.x : e.y, so = vertical ? s.y : s.x,
              eo = vertical ? e.y : e.x;
        auto in = [&](float v) { return side == 0 || side == 3 ? v >= L : v <= L; };
        int r = whole(L), rs = whole(st), re = whole(et);
        if (!((rs <= r && r <= re) || (re <= r && r <= rs))) {
            if (in(st) || in(et)) out.push_back(s);
            continue;
        }
        if (in(st) && st != L) out.push_back(s);
        float o = so;
        if (whole(so) != whole(eo) && st != et) {
            float a = (float)(((X)s.y - (X)e.y) / ((X)s.x - (X)e.x));
            float b = (float)((X)s.y - (X)a * (X)s.x);
            o = vertical ? (float)((X)a * (X)L + (X)b) : (float)(((X)L - (X)b) / (X)a);
        }
        out.push_back(vertical ? Corner{L, o} : Corner{o, L});
    }
    if (!out.empty()) out.push_back(out[0]);
    return out;
}

// The four sides' results of p in w.
std::vector<Polygon> clip(Polygon p, const Box &w) {
    std::vector<Polygon> steps;
    const int L[4] = {w.top, w.right, w.bottom, w.left};
    for (int k = 0; k < 4; ++k) steps.push_back(p = cut(p, k, (float)L[k]));
    return steps;
}

const Box windows[] = {
    {219, 164, 419, 314},  // the program's own
    {100, 50, 300, 400},
    {0, 0, 639, 479},
    {300, 200, 301, 450},
    {5, 300, 600, 310},
    {10, 10, 11, 11},
};

// A random polygon is made around the window given: its first corner above
// and left of the window (within the frame, 10 and 12 from the screen's top
// left), a chain of corners above the window's middle row, and one back below
// it, down to the frame's bottom at 467.
void expect_made_around(const Polygon &p, const Box &w) {
    size_t n = p.size() - 1, h = n / 2;
    int middle = (w.top + w.bottom) / 2;
    auto between = [](float v, int from, int to) { return from < to ? from <= v && v < to : to < v && v <= from; };
    ASSERT_TRUE(n >= 8 && n <= 15) << n;
    if (w.left != 10) {
        EXPECT_TRUE(between(p[0].x, 10, w.left)) << p[0].x;
    }
    if (w.top != 12) {
        EXPECT_TRUE(between(p[0].y, 12, w.top)) << p[0].y;
    }
    for (size_t i = 1; i <= h && middle != 12; ++i) EXPECT_TRUE(between(p[i].y, 12, middle)) << i << ": " << p[i].y;
    for (size_t i = h + 1; i < n; ++i) EXPECT_TRUE(p[i].y > middle - 1 && p[i].y <= 467) << i << ": " << p[i].y;
}

TEST(WindowOption, EverySideCutsAtTheWindowsSideLines) {
    if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "long double is not the x87 format";
    const std::string seeds = "--seed=100";
    for (const Box &w : windows) {
        SCOPED_TRACE(w.arg());
        for (const std::string &polygon : {seeds, worked}) {
            Outcome r = run_program({"--display=headless", "--trace", polygon, w.arg()}, cycles(40));
            ASSERT_EQ(0, r.status) << r.err;
            std::vector<std::string> lines = lines_of(r.out);
            ASSERT_EQ(40u * 5, lines.size());
            for (size_t i = 0; i < lines.size(); i += 5) {
                ASSERT_EQ(0u, lines[i].rfind("polygon:", 0));
                if (polygon == seeds) expect_made_around(parse(lines[i].substr(8)), w);
                std::vector<Polygon> steps = clip(parse(lines[i].substr(8)), w);
                const char *names[4] = {"top:", "right:", "bottom:", "left:"};
                for (int k = 0; k < 4; ++k) EXPECT_EQ(names[k] + format(steps[k]), lines[i + 1 + k]);
            }
        }
    }
}

TEST(WindowOption, TheProgramsOwnWindowChangesNothing) {
    std::string own = temp_dir(), named = temp_dir();
    Outcome a = run_program({"--display=headless", "--explain", "--seed=7", "--record=" + own}, cycles(2));
    Outcome b = run_program({"--display=headless", "--explain", "--seed=7", "--record=" + named,
                             "--window=219,164,419,314"},
                            cycles(2));
    EXPECT_EQ(0, b.status) << b.err;
    EXPECT_EQ(a.out, b.out);
    ASSERT_EQ(10, count_pngs(named));
    for (int n = 1; n <= 10; ++n) {
        char name[16];
        snprintf(name, sizeof name, "/%04d.png", n);
        EXPECT_EQ(read_png(own + name).rgb, read_png(named + name).rgb) << name;
    }
}

TEST(WindowOption, ExplainFollowsTheWindow) {
    Outcome traced = run_program({"--display=headless", "--trace", worked, "--window=100,50,300,400"}, one_cycle);
    Outcome explained = run_program({"--display=headless", "--explain", worked, "--window=100,50,300,400"}, one_cycle);
    EXPECT_EQ(0, explained.status) << explained.err;
    std::string without;
    for (const std::string &line : lines_of(explained.out))
        if (line.find(" edge ") == std::string::npos && !lesson_line(line)) without += line + "\n";
    EXPECT_EQ(traced.out, without);
    // The right side line is x = 300: the edge from (200,100) to (300,200) ends on it.
    EXPECT_NE(std::string::npos, explained.out.find("\nright edge 1: 200,100 300,200: leaves: 200,100 300,200\n"))
        << explained.out;
}

// Leading zeros change no number, however many there are.
TEST(WindowOption, LeadingZerosReadAsTheNumber) {
    Outcome plain = run_program({"--display=headless", "--trace", worked, "--window=100,50,300,400"}, one_cycle);
    for (const char *arg : {"--window=0100,050,0300,0400", "--window=000000000100,0000050,0000000300,00000400"}) {
        Outcome zeros = run_program({"--display=headless", "--trace", worked, arg}, one_cycle);
        EXPECT_EQ(0, zeros.status) << arg << ": " << zeros.err;
        EXPECT_EQ(plain.out, zeros.out) << arg;
    }
}

TEST(WindowOption, RefusalsNameTheFaultInOneLine) {
    const std::string forms = "--window needs four whole numbers X1,Y1,X2,Y2, not '";
    const std::string order = " needs X1 < X2 and Y1 < Y2: 2x2 pixels or more, from the top left corner to the "
                              "bottom right (see --help)";
    const std::string outside = " reaches outside the screen: X from 0 to 639, Y from 0 to 479 (see --help)";
    struct {
        std::string arg, err;
    } cases[] = {
        {"--window=", forms + "' (see --help)"},
        {"--window=1,2,3", forms + "1,2,3' (see --help)"},
        {"--window=1,2,3,4,5", forms + "1,2,3,4,5' (see --help)"},
        {"--window=1,2,3,", forms + "1,2,3,' (see --help)"},
        {"--window=-1,2,3,4", forms + "-1,2,3,4' (see --help)"},
        {"--window=1.5,2,3,4", forms + "1.5,2,3,4' (see --help)"},
        {"--window=1, 2,3,4", forms + "1, 2,3,4' (see --help)"},
        {"--window=1,2,3,4\x1b[2J", forms + "1,2,3,4\\x1b[2J' (see --help)"},
        {"--window=1,2,3,9999999999", forms + "1,2,3,9999999999' (see --help)"},
        {"--window=1,2,3,0000100000", forms + "1,2,3,0000100000' (see --help)"},
        {"--window=0,0,640,479", "--window=0,0,640,479" + outside},
        {"--window=0,0,639,480", "--window=0,0,639,480" + outside},
        {"--window=700,0,710,10", "--window=700,0,710,10" + outside},
        {"--window=5,5,5,9", "--window=5,5,5,9" + order},
        {"--window=5,5,9,5", "--window=5,5,9,5" + order},
        {"--window=20,10,10,30", "--window=20,10,10,30" + order},
    };
    for (const auto &c : cases) {
        Outcome r = run_program({"--display=headless", c.arg}, one_cycle);
        EXPECT_EQ(2, r.status) << c.arg;
        EXPECT_EQ("", r.out) << c.arg;
        EXPECT_EQ("clipdemo: " + c.err + "\n", r.err) << c.arg;
    }
}

class WindowPictures : public MemoryScreen {
  protected:
    // The pixels of palette colour c in a recorded picture, within the rectangle.
    static Pixels colour(const Picture &p, int c, int left = 0, int top = 0, int right = 639, int bottom = 479) {
        unsigned rgb = vga_palette[c][0] << 16 | vga_palette[c][1] << 8 | vga_palette[c][2];
        Pixels found;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (p.at(x, y) == rgb) found.insert({x, y});
        return found;
    }
    // What these calls draw in colour c on a white memory screen.
    template <class F>
    static Pixels drawn(int c, F draw) {
        setfillstyle(SOLID_FILL, 15);
        bar(0, 0, 639, 479);
        setcolor(c);
        draw();
        return of(c);
    }
};

// The window's outline, the clipped polygon's edges over it, and the first
// message line: in every picture as drawn here for that window.
TEST_F(WindowPictures, ThePicturesShowTheWindowAndWhatItsSidesCut) {
    if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "long double is not the x87 format";
    for (const Box &w : {Box{100, 50, 300, 400}, Box{400, 100, 403, 104}, Box{11, 13, 628, 466}}) {
        SCOPED_TRACE(w.arg());
        std::string dir = temp_dir();
        Outcome r = run_program({"--display=headless", "--trace", "--seed=3", w.arg(), "--record=" + dir}, one_cycle);
        ASSERT_EQ(0, r.status) << r.err;
        Polygon polygon = parse(lines_of(r.out)[0].substr(8));
        std::vector<Polygon> steps = clip(polygon, w);
        steps.insert(steps.begin(), polygon);
        Pixels outline = drawn(2, [&] { rectangle(w.left, w.top, w.right, w.bottom); });
        char text[97];
        snprintf(text, sizeof text, "Window coordinates: from (%5d,%5d) to (%5d,%5d)", w.left, w.top, w.right,
                 w.bottom);
        Pixels message = drawn(0, [&] { outtextxy(10, 469, text); });
        for (int n = 1; n <= 5; ++n) {
            SCOPED_TRACE("picture " + std::to_string(n));
            char name[16];
            snprintf(name, sizeof name, "/%04d.png", n);
            Picture p = read_png(dir + name);
            ASSERT_EQ(640, p.width);
            const Polygon &shown = steps[n - 1];
            Pixels edges = drawn(1, [&] {
                for (size_t i = 0; i + 1 < shown.size(); ++i)
                    line(whole(shown[i].x), whole(shown[i].y), whole(shown[i + 1].x), whole(shown[i + 1].y));
            });
            Pixels blue = colour(p, 1), green = colour(p, 2);
            // The first picture draws the window over the polygon, the steps the polygon over the window.
            int wrong = 0;
            for (auto at : outline) wrong += !(green.count(at) || (n > 1 && blue.count(at)));
            for (auto at : green) wrong += !(outline.count(at) && (n == 1 || !edges.count(at)));
            for (auto at : edges) wrong += !(blue.count(at) || (n == 1 && outline.count(at)));
            // The steps repaint within the red frame only: a polygon drawn over
            // the frame in the first picture stays there.
            auto on_frame = [](std::pair<int, int> at) {
                return at.first == 10 || at.first == 629 || at.second == 12 || at.second == 467;
            };
            for (auto at : blue) wrong += !edges.count(at) && !(n > 1 && on_frame(at));
            EXPECT_EQ(0, wrong) << "pixels of the window or the polygon out of place";
            EXPECT_GT(blue.size(), 0u);
            if (n == 1) {
                EXPECT_EQ(message, colour(p, 0, 10, 469, 629, 477));
            }
        }
    }
}

}  // namespace
