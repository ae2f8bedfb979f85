// What --explain writes: --trace's lines and, before each side's line, one
// line per edge saying how the side decided it. The edges' corners must
// add up to the side's traced result, and each case must fit the corners
// and the ends it names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "program.h"
#include "algorithms/sutherland_hodgman/sutherland_hodgman.h"

namespace {

const char *const sides[4] = {"top", "right", "bottom", "left"};
const float lines[4] = {164, 419, 314, 219};  // the program's window: y, x, y, x

struct Corner {
    std::string x, y;  // as written
    bool operator==(const Corner &) const = default;
};

Corner corner(const std::string &text) {
    size_t comma = text.find(',');
    return {text.substr(0, comma), text.substr(comma + 1)};
}

std::vector<Corner> corners(const std::string &text) {
    std::istringstream in(text);
    std::vector<Corner> found;
    for (std::string c; in >> c;) found.push_back(corner(c));
    return found;
}

// One edge line: "SIDE edge J: X0,Y0 X1,Y1: CASE[ by rounding]: CORNERS".
struct Edge {
    int side = -1, j = 0;
    Corner start, end;
    std::string branch;
    bool rounding = false;
    std::vector<Corner> added;  // the corners that fit
    int left_out = 0;
};

bool parse_edge(const std::string &line, Edge &e) {
    for (int k = 0; k < 4; ++k)
        if (line.rfind(std::string(sides[k]) + " edge ", 0) == 0) e.side = k;
    if (e.side < 0) return false;
    std::istringstream in(line.substr(line.find(" edge ") + 6));
    std::string j, start, end, branch, rest;
    in >> j >> start >> end >> branch;
    e.j = atoi(j.c_str());
    e.start = corner(start);
    e.end = corner(end.substr(0, end.size() - 1));  // without its colon
    if (branch == "leaves" || branch == "enters") {
        std::string by, rounding;
        if (branch.back() != ':') in >> by >> rounding;
        e.rounding = by == "by" && rounding == "rounding:";
    }
    e.branch = branch.substr(0, branch.find(':'));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() == 1 && words[0] == "nothing") return true;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i + 1 < words.size() && words[i + 1] == "(left") {  // "X,Y (left out)"
            ++e.left_out;
            i += 2;
        } else {
            e.added.push_back(corner(words[i]));
        }
    }
    return true;
}

// Checks one run's --explain output against the same run's --trace: with
// the edge lines and the lines after each cycle's left side removed the
// same bytes; each side's edges are the edges of
// the polygon the side cut, in order, and their corners make its result;
// each case agrees with its corners and with where the ends lie. Returns the
// number of edges of each case, "by rounding" counted apart.
std::map<std::string, int> check(const std::vector<std::string> &args, const std::string &keys) {
    std::vector<std::string> with_trace = args, with_explain = args;
    with_trace.push_back("--trace");
    with_explain.push_back("--explain");
    Outcome traced = run_program(with_trace, keys), explained = run_program(with_explain, keys);
    EXPECT_EQ(0, explained.status) << explained.err;
    EXPECT_EQ(traced.err, explained.err);
    std::map<std::string, int> count;
    std::string without;
    std::vector<Corner> cut;  // the polygon the next side cuts, closed
    std::vector<Edge> edges;  // the edges of the side running
    int side = 0;
    for (const std::string &line : lines_of(explained.out)) {
        if (lesson_line(line)) {
            EXPECT_EQ(0, side) << line << ": not after a left side's line";
            continue;
        }
        Edge e;
        if (parse_edge(line, e)) {
            SCOPED_TRACE(line);
            EXPECT_EQ(side, e.side);
            EXPECT_EQ((int)edges.size() + 1, e.j);
            if (e.j < (int)cut.size()) {
                EXPECT_EQ(cut[e.j - 1], e.start);
                EXPECT_EQ(cut[e.j], e.end);
            }
            float L = lines[e.side], s = strtof((e.side & 1 ? e.start.x : e.start.y).c_str(), nullptr),
                  t = strtof((e.side & 1 ? e.end.x : e.end.y).c_str(), nullptr);
            bool up = e.side == 0 || e.side == 3;
            auto inside = [&](float v) { return up ? v >= L : v <= L; };
            size_t n = e.added.size() + e.left_out;
            if (e.branch == "inside") {
                EXPECT_TRUE(inside(s) || inside(t));
                EXPECT_EQ(1u, n);
                if (!e.added.empty()) {
                    EXPECT_EQ(e.start, e.added[0]);
                }
            } else if (e.branch == "outside") {
                EXPECT_FALSE(inside(s) || inside(t));
                EXPECT_EQ(0u, n);
            } else if (e.branch == "leaves") {
                EXPECT_TRUE(inside(s) && s != L);
                EXPECT_EQ(2u, n);
                if (!e.added.empty()) {
                    EXPECT_EQ(e.start, e.added[0]);
                }
            } else {
                EXPECT_EQ("enters", e.branch);
                EXPECT_FALSE(inside(s) && s != L);
                EXPECT_EQ(1u, n);
            }
            // By rounding exactly when the exact ends lie on one side, off the line.
            if (e.branch == "leaves" || e.branch == "enters") {
                EXPECT_EQ((s - L) * (t - L) > 0, e.rounding);
            }
            ++count[e.branch + (e.rounding ? " by rounding" : "")];
            count["left out"] += e.left_out;
            edges.push_back(e);
            continue;
        }
        without += line + "\n";
        std::string name = line.substr(0, line.find(':'));
        std::vector<Corner> result = corners(line.substr(line.find(':') + 1));
        if (name == "polygon") {
            side = 0;
        } else {
            SCOPED_TRACE(line);
            EXPECT_EQ(sides[side], name);
            EXPECT_EQ(cut.size() > 1 ? cut.size() - 1 : 0, edges.size());
            std::vector<Corner> joined;
            for (const Edge &e : edges) joined.insert(joined.end(), e.added.begin(), e.added.end());
            if (!joined.empty()) joined.push_back(joined[0]);  // the trace shows the list closed
            EXPECT_EQ(joined, result);
            side = (side + 1) % 4;
        }
        cut = result;
        edges.clear();
    }
    EXPECT_EQ(traced.out, without) << "without its edge and closing lines --explain writes what --trace writes";
    return count;
}

TEST(Explain, TheWorkedExampleEdgeByEdge) {
    Outcome r = run_program({"--display=headless", "--explain", worked}, one_cycle);
    EXPECT_EQ(0, r.status) << r.err;
    std::vector<std::string> out = lines_of(r.out);
    ASSERT_GE(out.size(), 8u);
    EXPECT_EQ((std::vector<std::string>{
                  "polygon: 200,100 300,200 250,164 200,250 120,250 120,100 200,100",
                  "top edge 1: 200,100 300,200: enters: 264,164",
                  "top edge 2: 300,200 250,164: leaves: 300,200 250,164",
                  "top edge 3: 250,164 200,250: enters: 250,164",
                  "top edge 4: 200,250 120,250: inside: 200,250",
                  "top edge 5: 120,250 120,100: leaves: 120,250 120,164",
                  "top edge 6: 120,100 200,100: outside: nothing",
                  "top: 264,164 300,200 250,164 250,164 200,250 120,250 120,164 264,164",
              }),
              std::vector<std::string>(out.begin(), out.begin() + 8));
    EXPECT_EQ((std::vector<std::string>{
                  "left edge 4: 250,164 200,250: leaves: 250,164 219,217.319992",
                  "left edge 5: 200,250 120,250: outside: nothing",
                  "left edge 6: 120,250 120,164: outside: nothing",
                  "left edge 7: 120,164 264,164: enters: 219,164",
                  "left: 264,164 300,200 250,164 250,164 219,217.319992 219,164 264,164",
                  // The result touches itself at (250,164): two pieces, and no bridge between them.
                  "pieces: 2",
                  "piece 1: 219,164 250,164 219,217.32 219,164 (area 826.46)",
                  "piece 2: 250,164 264,164 300,200 250,164 (area 252)",
                  "bridges: none",
              }),
              std::vector<std::string>(out.end() - 9, out.end()));
}

// The corner of the seed 37235 that docs/arithmetic.md explains: crossed by rounding.
TEST(Explain, TheCrossingByRoundingOfSeed37235) {
    Outcome r = run_program({"--display=headless", "--explain", "--seed=37235"}, one_cycle);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_NE(std::string::npos,
              r.out.find("\nbottom edge 5: 419,313.597229 376,313: leaves by rounding: 419,313.597229 447.999817,314\n"))
        << r.out;
}

// --explain=why: after each edge's line the numbers behind its decision,
// after each side's edges what the textbook leaves; without them, the lines
// of --explain, byte for byte.
TEST(Explain, WhyFollowsEachEdgeAndLeavesTheRestAsItWas) {
    Outcome plain = run_program({"--display=headless", "--explain", "--seed=37235"}, one_cycle);
    Outcome why = run_program({"--display=headless", "--explain=why", "--seed=37235"}, one_cycle);
    Outcome again = run_program({"--display=headless", "--explain=why", "--explain", "--seed=37235"}, one_cycle);
    EXPECT_EQ(0, why.status) << why.err;
    EXPECT_EQ(why.out, again.out) << "a plain --explain after --explain=why keeps the why lines";
    std::string without;
    std::vector<std::string> out = lines_of(why.out);
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].rfind("why ", 0) == 0) {
            ASSERT_GT(i, 0u);
            std::string head = out[i].substr(4, out[i].find(':') - 4);
            if (head.find(' ') == std::string::npos) {
                // "why SIDE:" between the side's last edge and its trace line.
                EXPECT_TRUE(out[i - 1].rfind("why " + head + " edge ", 0) == 0 && i + 1 < out.size() &&
                            out[i + 1].rfind(head + ":", 0) == 0)
                    << out[i];
            } else {
                // "why SIDE edge J:" follows "SIDE edge J:".
                EXPECT_EQ(out[i - 1].substr(0, out[i - 1].find(':')), head) << out[i];
            }
            continue;
        }
        without += out[i] + "\n";
        if (out[i].find(" edge ") != std::string::npos) {
            EXPECT_TRUE(i + 1 < out.size() && out[i + 1].rfind("why ", 0) == 0) << out[i] << ": no why line after it";
        }
    }
    EXPECT_EQ(plain.out, without);
    // The crossing by rounding: S rounds onto the line, the crossing point
    // lies beyond S, 29 pixels right of the window.
    EXPECT_NE(std::string::npos,
              why.out.find("\nbottom edge 5: 419,313.597229 376,313: leaves by rounding: 419,313.597229 447.999817,314\n"
                           "why bottom edge 5: line=y,314 S=313.597229,314,inside P=313,313,inside crossed=beyond-S "
                           "outside=28.9998169 same=0,0 textbook=inside\n"))
        << why.out;
    // In real numbers both of those edges lie inside: from the polygon as
    // given the textbook leaves 9 corners after the bottom side and 8 after
    // the left one, where the program's rounding leaves 11 and 10.
    EXPECT_NE(std::string::npos, why.out.find("\nwhy bottom: textbook=9 distinct=9\nbottom: ")) << why.out;
    EXPECT_NE(std::string::npos, why.out.find("\nwhy left: textbook=8 distinct=8\nleft: ")) << why.out;
    // A polygon equal to the window: along the top side both ends are on
    // its line; the left edge's crossing point repeats the first corner.
    Outcome square = run_program({"--display=headless", "--explain=why", "--polygon=219,164 419,164 419,314 219,314"}, one_cycle);
    EXPECT_NE(std::string::npos,
              square.out.find("why top edge 1: line=y,164 S=164,164,on P=164,164,on crossed=edge outside=0 same=0 textbook=inside\n"))
        << square.out;
    EXPECT_NE(std::string::npos,
              square.out.find("why top edge 4: line=y,164 S=314,314,inside P=164,164,on crossed=edge outside=0 same=0,1 textbook=inside\n"))
        << square.out;
    // The program's rule adds the first corner again, as the closing edge's
    // crossing point; the textbook's leaves the window's four corners.
    EXPECT_NE(std::string::npos, square.out.find("\nwhy top: textbook=4 distinct=4\ntop: ")) << square.out;
}

TEST(Explain, RandomPolygonsAgreeWithTheTrace) {
    // 200 cycles from seed 0, and 100 from the other end of the seeds.
    std::map<std::string, int> count = check({"--display=headless", "--seed=0"}, cycles(200));
    for (auto [branch, n] : check({"--display=headless", "--seed=65400"}, cycles(100))) count[branch] += n;
    for (const char *branch : {"inside", "outside", "leaves", "enters", "leaves by rounding"})
        EXPECT_GT(count[branch], 0) << branch;
    EXPECT_EQ(0, count["left out"]);
}

TEST(Explain, TheHardPolygonsAgreeWithTheTrace) {
    // The case each of these must show; the rest are checked all the same.
    std::map<std::string, std::string> expect = {
        {"along-top-left", "enters"},         {"along-bottom-right", "enters"},
        {"near-right", "leaves by rounding"}, {"near-right-outside", "enters by rounding"},
        {"outside", "outside"},               {"around", "outside"},
    };
    size_t found = 0;
    for (int i = 0; i < clipdemo::nhard_polygons; ++i) {
        const clipdemo::NamedCase &e = clipdemo::hard_polygons[i];
        SCOPED_TRACE(e.about);
        std::map<std::string, int> count =
            check({"--display=headless", std::string("--polygon=") + e.given}, cycles(2));
        if (expect.count(e.name)) {
            ++found;
            EXPECT_GT(count[expect[e.name]], 0) << expect[e.name];
        }
    }
    EXPECT_EQ(expect.size(), found);
}

TEST(Explain, MoreCornersThanTheListsHold) {
    std::string zigzag;  // 99 corners across the top side line
    for (int i = 0; i < 99; ++i) zigzag += std::to_string(220 + 2 * i) + (i % 2 ? ",200 " : ",100 ");
    std::map<std::string, int> count = check({"--display=headless", "--polygon=" + zigzag}, cycles(2));
    EXPECT_GT(count["left out"], 0);
}

}  // namespace
