// --check: students' clippers written here, correct and with each mistake
// the report names, one that follows the program's own rule, and programs
// that crash, hang, stay silent or write too much; the statuses; and the
// comparison the web page calls with pasted lines.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "program.h"
#include "algorithms/algorithm_table.h"
#include "algorithms/sutherland_hodgman/sutherland_hodgman.h"
#include "src/clipdemo.h"

extern "C" const char *clipdemo_check_answer(const char *window, const char *polygon, const char *answer, int exact);

namespace {

std::string read(const std::string &path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A student's clipper in real numbers, as the textbook gives it, each macro
// making one of the mistakes that --check names; and one that follows the
// program's own rule, written apart from it.
const std::string student_c = read(CLIPDEMO_SOURCE_DIR "/tests/fixtures/student_clipper.c");
const std::string exact_c = read(CLIPDEMO_SOURCE_DIR "/tests/fixtures/exact_clipper.c");

// The sentence that names this mistake to a student.
std::string said(const char *mistake) {
    clipdemo::Verdict v;
    v.mistake = mistake;
    return clipdemo::sutherland_hodgman.said(v);
}

// The cases of a check run by default: the named ones, 200 seeds, the hard polygons.
const int all_cases = clipdemo::nnamed_cases + 200 + clipdemo::nhard_polygons;

std::string write(const std::string &path, const std::string &text) {
    std::ofstream(path) << text;
    return path;
}

// Compiles source with the C compiler and these flags; returns the program's
// path, or "" when there is no C compiler.
std::string compile(const std::string &source, const std::string &flags = "") {
    static std::string dir = temp_dir();
    static int made;
    std::string exe = dir + "/clipper" + std::to_string(++made), c = write(exe + ".c", source);
    if (system("command -v cc >/dev/null") != 0) return "";
    EXPECT_EQ(0, system(("cc -O2 " + flags + " -o " + exe + " " + c + " -lm").c_str())) << flags;
    return exe;
}

Outcome check(const std::vector<std::string> &args) { return run_program(args, ""); }

std::string summary(int agree, int of) { return std::to_string(agree) + " of " + std::to_string(of) + " cases agree\n"; }

bool ends_with(const std::string &s, const std::string &end) {
    return s.size() >= end.size() && !s.compare(s.size() - end.size(), end.size(), end);
}


TEST(Check, TextbookClippersPassTheTextbookRule) {
    std::string test = compile(student_c);
    if (test.empty()) GTEST_SKIP() << "no C compiler";
    for (const std::string &exe : {test, compile(read(CLIPDEMO_SOURCE_DIR "/docs/clipper.c"))}) {
        Outcome r = check({"--check=" + exe});
        EXPECT_EQ(0, r.status) << r.err;
        EXPECT_EQ(summary(all_cases, all_cases), r.out) << exe;
        EXPECT_EQ("", r.err) << "no progress line off a terminal";
    }
}

TEST(Check, ThePythonExamplePassesTheTextbookRule) {
    if (system("command -v python3 >/dev/null") != 0) GTEST_SKIP() << "no python3";
    // Python starts slowly: 20 seeds in place of 200.
    Outcome r = check({"--check=python3 " CLIPDEMO_SOURCE_DIR "/docs/clipper.py", "--check-cases=20"});
    EXPECT_EQ(0, r.status) << r.err;
    int n = clipdemo::nnamed_cases + 20 + clipdemo::nhard_polygons;
    EXPECT_EQ(summary(n, n), r.out);
}

TEST(Check, TheProgramsOwnRuleAgreesOnlyToTheBit) {
    std::string own = compile(exact_c), textbook = compile(student_c);
    if (own.empty()) GTEST_SKIP() << "no C compiler";
    Outcome r = check({"--check=" + own, "--check-rule=exact"});
    EXPECT_EQ(0, r.status) << r.out << r.err;
    EXPECT_EQ(summary(all_cases, all_cases), r.out);

    // The textbook's clipper on an edge that leaves by rounding: the
    // program's rule spikes past the edge's end, the textbook's does not.
    r = check({"--check=" + textbook, "--check-rule=exact", "--case=rounding-edge"});
    EXPECT_EQ(1, r.status) << r.err;
    EXPECT_TRUE(ends_with(r.out, summary(0, 1))) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("Your answer follows the textbook algorithm in real numbers")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("leaves by rounding")) << "the reference's --explain line: " << r.out;

    // The other way round: the program's rule fails the textbook on the
    // same case and passes where rounding plays no part.
    EXPECT_EQ(1, check({"--check=" + own, "--case=rounding-edge"}).status);
    EXPECT_EQ(0, check({"--check=" + own, "--case=u"}).status);
}

TEST(Check, EachKnownMistakeFailsAndIsNamed) {
    struct {
        const char *flags;
        std::string sentence;
    } cases[] = {
        {"-DENTER_ORDER", said("enter-order")},
        {"-DNO_CLOSING_EDGE", said("no-closing-edge")},
        {"-DFROM_ORIGINAL", said("from-original")},
        {"-DOTHER_COORDINATE", said("other-coordinate")},
        {"-DWRONG_INSIDE", said("wrong-inside")},
        {"-DY_UPWARD", said("y-upward")},
        {"-DSTRICT_INSIDE", said("strict-inside")},
        {"-DREVERSED=1", "Your program takes the inside of the right side the wrong way, and of the others the right way"},
        {"-DREVERSED=2", "Your program takes the inside of the bottom side the wrong way"},
        {"-DINTEGER_CROSSING", said("integer-crossing")},
        {"-DSLOPE_INVERTED", said("slope-inverted")},
        {"-DTOUCH_CROSSES", said("touch-crosses")},
        {"-DLAST_DROPPED", said("last-dropped")},
        {"-DNOT_RESET", said("not-reset")},
        {"-DOTHER_DIRECTION", said("other-direction")},
        {"-DTOO_FEW_DECIMALS", said("too-few-decimals")},
        {"-DORDER=3,2,1,0", "Your program takes the sides in another order, left, bottom, right, top:"},
        {"-DORDER=1,0,2,3", "Your program takes the sides in another order, right, top, bottom, left:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        std::string exe = compile(student_c, c.flags);
        if (exe.empty()) GTEST_SKIP() << "no C compiler";
        Outcome r = check({"--check=" + exe, "--check-cases=20"});
        EXPECT_EQ(1, r.status) << r.err;
        EXPECT_NE(std::string::npos, r.out.find("\n  " + c.sentence)) << r.out;
        // The report: the first case in full, then at most ten more a line
        // each, and how many more beyond them.
        std::vector<std::string> lines = lines_of(r.out);
        ASSERT_GE(lines.size(), 9u);
        EXPECT_NE(std::string::npos, lines[3].find("  yours:     ")) << lines[3];
        EXPECT_NE(std::string::npos, lines[4].find("  reference: ")) << lines[4];
        EXPECT_EQ(0u, lines[5].find("  the first corner that differs: yours ")) << lines[5];
        EXPECT_EQ("  the reference's edges around it:", lines[6]);
        EXPECT_EQ(0u, lines[7].find("    ")) << lines[7];
        size_t further = r.out.find("further failing cases:\n");
        if (further == std::string::npos) continue;
        std::vector<std::string> rest = lines_of(r.out.substr(further));
        if (rest.size() > 13) EXPECT_EQ(0u, rest[11].find("  and ")) << rest[11];
    }
}

// Runs a student's clipper of the algorithm on its cases and 20 seeds:
// without a mistake every case agrees; with one the check fails and the
// report says the mistake's sentence. Returns the report's lines.
std::vector<std::string> check_student(const std::string &algorithm, const std::string &exe, const char *mistake) {
    const clipdemo::Algorithm &a = *clipdemo::find_algorithm(algorithm.c_str());
    Outcome r = check({"--algorithm=" + algorithm, "--check=" + exe, "--check-cases=20"});
    int all = a.ncases + 20 + a.nhard;
    if (!mistake) {
        EXPECT_EQ(0, r.status) << r.out << r.err;
        EXPECT_EQ(summary(all, all), r.out);
    } else {
        EXPECT_EQ(1, r.status) << r.err;
        clipdemo::Verdict v;
        v.mistake = mistake;
        EXPECT_NE(std::string::npos, r.out.find("\n  " + a.said(v) + "\n")) << r.out;
    }
    return lines_of(r.out);
}

// The line clippers: a textbook clipper of each agrees with every case,
// each mistake is named, and the exact rule tells the textbook's apart.
TEST(Check, LineClippersAgreeAndTheirMistakesAreNamed) {
    const std::string cohen = read(CLIPDEMO_SOURCE_DIR "/tests/fixtures/student_cohen_sutherland.c");
    const std::string liang = read(CLIPDEMO_SOURCE_DIR "/tests/fixtures/student_liang_barsky.c");
    struct {
        const char *algorithm;
        const std::string &source;
        const char *flags, *mistake;
    } cases[] = {
        {"cohen-sutherland", cohen, "", nullptr},
        {"cohen-sutherland", cohen, "-DBITS_SWAPPED", "bits-swapped"},
        {"cohen-sutherland", cohen, "-DSTRICT_BOUNDARY", "strict-boundary"},
        {"cohen-sutherland", cohen, "-DWRONG_SIDE", "wrong-side"},
        {"liang-barsky", liang, "", nullptr},
        {"liang-barsky", liang, "-DT_SWAPPED", "t-swapped"},
        {"liang-barsky", liang, "-DPARALLEL_IGNORED", "parallel-ignored"},
        {"liang-barsky", liang, "-DSTRICT_BOUNDARY", "strict-boundary"},
        // Either algorithm's textbook form answers the other's check.
        {"liang-barsky", cohen, "", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.algorithm) + " " + c.flags);
        std::string exe = compile(c.source, c.flags);
        if (exe.empty()) GTEST_SKIP() << "no C compiler";
        std::vector<std::string> lines = check_student(c.algorithm, exe, c.mistake);
        if (!c.mistake) continue;
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(0u, lines[1].find("  window: 219,164,419,314")) << lines[1];
        EXPECT_EQ(0u, lines[2].find("  segment: ")) << lines[2];
    }
    // The exact rule: the program's own numbers, which the textbook's miss
    // by a few millionths, and it says so.
    std::string textbook = compile(liang);
    Outcome r = check({"--algorithm=liang-barsky", "--check=" + textbook, "--check-rule=exact", "--case=both-ends"});
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.out.find("Your answer follows the algorithm in real numbers")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("  the reference's steps:\n    segment 1 boundary left: p=-350 q=-69 "))
        << r.out;
}

// Weiler-Atherton: a textbook clipper agrees with every case whatever order
// and direction it writes its pieces in, each mistake is named, and the
// exact rule tells the textbook's apart.
TEST(Check, WeilerAthertonAgreesAndItsMistakesAreNamed) {
    const std::string source = read(CLIPDEMO_SOURCE_DIR "/tests/fixtures/student_weiler_atherton.c");
    struct {
        const char *flags, *mistake;
    } cases[] = {
        {"", nullptr},
        {"-DWINDOW_BACKWARDS", "window-backwards"},
        {"-DENTERING_SWAPPED", "entering-swapped"},
        {"-DNOT_CLOSED", "piece-not-closed"},
        {"-DCORNERS_SKIPPED", "window-corners-skipped"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        std::string exe = compile(source, c.flags);
        if (exe.empty()) GTEST_SKIP() << "no C compiler";
        std::vector<std::string> lines = check_student("weiler-atherton", exe, c.mistake);
        if (!c.mistake) continue;
        ASSERT_GE(lines.size(), 8u);
        EXPECT_NE(std::string::npos, lines[0].find(": piece 1 differs.")) << lines[0];
        EXPECT_EQ("  window: 219,164,419,314", lines[1]);
        EXPECT_EQ(0u, lines[2].find("  polygon: ")) << lines[2];
        EXPECT_EQ(0u, lines[3].find("  yours:     piece 1: ")) << lines[3];
        EXPECT_EQ(0u, lines[4].find("  reference: piece 1: ")) << lines[4];
        EXPECT_EQ("  the reference's walk:", lines[6]);
        EXPECT_EQ(0u, lines[7].find("    walk ")) << lines[7];
    }
    // The exact rule: the program's own floats, which the textbook's miss
    // on a few seeds by a float's spacing, and it says so.
    Outcome r = check({"--algorithm=weiler-atherton", "--check=" + compile(source), "--check-rule=exact"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(0u, r.out.find("seed 95: piece 1 differs.\n")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("Your answer follows the algorithm in real numbers")) << r.out;
    // A polygon that crosses itself is refused before any case runs.
    r = check({"--algorithm=weiler-atherton", "--check=" + compile(source), "--polygon=100,100 300,300 300,100 100,300"});
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("", r.out);
}

// One command that fails in a different way on each of the first named cases.
const char failing_sh[] = R"(input=$(cat)
case "$input" in
*"250,120 290,120 290,340"*) kill -SEGV $$ ;;
*"240,120 270,120"*) sleep 5.5; touch "$MARK" ;;
*"260,120 419,240"*) exit 0 ;;
*"180,164 380,164"*) yes ;;
*"100,100 540,100"*) printf 'top: 1,2 x\n'; exit 0 ;;
*"20,30 120,30"*) exit 3 ;;
*"219,164 160,150"*) printf 'top: \033[31m\n'; exit 0 ;;
esac
printf '%s\n' "$input" | "$CLIPPER"
)";

TEST(Check, AFailingProgramIsAFailingCaseOfOneLineAndTheCheckGoesOn) {
    std::string exe = compile(student_c);
    if (exe.empty()) GTEST_SKIP() << "no C compiler";
    std::string dir = temp_dir(), mark = dir + "/woke";
    std::string script = write(dir + "/failing.sh", failing_sh);
    Outcome r = check({"--check=MARK=" + mark + " CLIPPER=" + exe + " sh " + script, "--check-cases=3"});
    EXPECT_EQ(1, r.status) << r.err;
    int n = clipdemo::nnamed_cases + 3 + clipdemo::nhard_polygons;
    EXPECT_EQ("case u: your program exited with status 139: ended by signal 11 (Segmentation fault).\n"
              "  window: 219,164,419,314\n"
              "  polygon: 250,120 290,120 290,340 350,340 350,120 390,120 390,380 250,380 250,120\n"
              "further failing cases:\n"
              "  case comb: your program gave no answer within 5 s\n"
              "  case vertex: your program wrote nothing\n"
              "  case edge: your program wrote more than 1 MB\n"
              "  case around: your program wrote a top line that does not read: \"x\" is not a corner X,Y\n"
              "  case outside: your program exited with status 3\n"
              "  case touching: your program wrote a top line that does not read: \"\\x1b[31m\" is not a corner X,Y\n" +
                  summary(n - 7, n),
              r.out);
    // The hanging program's process group went at the time limit.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_NE(0, access(mark.c_str(), F_OK)) << "the sleeping shell woke and went on";
}

// The command has its standard streams and nothing else of clipdemo's,
// not even a descriptor clipdemo was given open (7 here).
TEST(Check, TheCommandInheritsOnlyItsStandardStreams) {
    if (access("/proc/self/fd", F_OK) != 0) GTEST_SKIP() << "no /proc/self/fd";
    auto seven_open = [] {
        int fd = open("/dev/null", O_RDONLY);
        dup2(fd, 7);
    };
    std::string list = "for fd in $(seq 3 40); do [ -e /proc/$$/fd/$fd ] && echo \"top: open $fd\"; done; :";
    Outcome r = run_program({"--check=" + list, "--case=u"}, "", CLIPDEMO_BUILD_DIR, CLIPDEMO_EXE, seven_open);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(0u, r.out.find("the polygon: your program wrote nothing.\n")) << r.out;
    // Seen where it is open.
    r = run_program({"--check=exec 7</dev/null; " + list, "--case=u"}, "");
    EXPECT_NE(std::string::npos, r.out.find("it wrote: \"top: open 7\\n\"")) << r.out;
}

TEST(Check, Statuses) {
    std::string exe = compile(student_c);
    if (exe.empty()) GTEST_SKIP() << "no C compiler";
    struct {
        std::vector<std::string> args;
        int status;
        const char *err;
    } cases[] = {
        {{"--check=" + exe, "--case=u"}, 0, ""},
        {{"--check=" + exe, "--polygon=100,100 150,100 120,140", "--window=90,90,130,130"}, 0, ""},
        {{"--check=" + exe + " -x", "--polygon=100,100 150,100 120,140"}, 0, ""},
        {{"--check=false", "--case=u"}, 1, ""},
        {{"--check="}, 2, "clipdemo: --check needs a command that runs your clipper (see --help)\n"},
        {{"--check=" + exe, "--check-rule=loose"}, 2,
         "clipdemo: --check-rule needs textbook or exact, not 'loose' (see --help)\n"},
        {{"--check=" + exe, "--check-cases=65537"}, 2,
         "clipdemo: --check-cases needs a whole number from 0 to 65536, not '65537' (see --help)\n"},
        {{"--check-rule=exact"}, 2, "clipdemo: --check-rule is for --check (see --help)\n"},
        {{"--check-cases=5"}, 2, "clipdemo: --check-cases is for --check (see --help)\n"},
    };
    for (const auto &c : cases) {
        Outcome r = check(c.args);
        EXPECT_EQ(c.status, r.status) << c.args[0] << "\n" << r.out << r.err;
        EXPECT_EQ(c.err, r.err) << c.args[0];
    }
}

TEST(Check, TheProgressLineOnlyOnATerminal) {
    use_test_terminals();
    std::string exe = compile(student_c);
    if (exe.empty()) GTEST_SKIP() << "no C compiler";
    Outcome r = run_on_terminal(CLIPDEMO_EXE, {"--check=" + exe, "--check-cases=2"}, CLIPDEMO_BUILD_DIR, "xterm", true);
    EXPECT_EQ(0, r.status);
    int n = clipdemo::nnamed_cases + 2 + clipdemo::nhard_polygons;
    EXPECT_NE(std::string::npos, r.out.find("clipdemo: case " + std::to_string(n) + " of " + std::to_string(n)))
        << r.out;
    EXPECT_TRUE(ends_with(r.out, "\r" + summary(n, n).substr(0, summary(n, n).size() - 1) + "\r\n")) << r.out;
}

// The web page's Check my answer: the lines a student pasted, text in and out.
// The web page's Check my answer: the verdict on pasted lines as one case of
// the JSON report.
TEST(Check, APastedAnswerIsComparedAsARunsOutput) {
    const char *window = "219,164,419,314", *worked = "200,100 300,200 250,164 200,250 120,250 120,100 200,100";
    auto judged = [&](const char *w, const std::string &answer, int exact) {
        return nlohmann::json::parse(clipdemo_check_answer(w, worked, answer.c_str(), exact));
    };
    // The textbook's corners, each side from wherever it starts, written short.
    std::string right = "top: 264,164 300,200 250,164 200,250 120,250 120,164 264,164\n"
                        "right: 264,164 300,200 250,164 200,250 120,250 120,164\n"
                        "bottom: 300,200 250,164 200,250 120,250 120,164 264,164\n"
                        "left: 264,164 300,200 250,164 219,217.32 219,164\n";
    nlohmann::json v = judged(window, right, 0);
    EXPECT_TRUE(v["agrees"].get<bool>()) << v;
    EXPECT_EQ("shown", v["name"]);
    EXPECT_EQ(nlohmann::json({219, 164, 419, 314}), v["window"]);
    EXPECT_TRUE(v["side"].is_null() && v["failure"].is_null() && v["mistake"].is_null()) << v;

    std::string wrong = right;
    wrong.replace(wrong.find("219,217.32"), 10, "219,217.4");
    v = judged(window, wrong, 0);
    EXPECT_FALSE(v["agrees"].get<bool>()) << v;
    EXPECT_EQ("left", v["side"]);
    EXPECT_EQ(nlohmann::json({{"index", 1}, {"yours", "219,217.4"}, {"reference", "219,217.32"}}), v["first_difference"]);
    EXPECT_EQ("219,217.4", v["yours"][3]);
    EXPECT_EQ(nlohmann::json({"219,217.32", "219,164", "264,164", "300,200", "250,164", "219,217.32"}), v["reference"]);
    EXPECT_EQ(nlohmann::json({"left edge 6: 300,200 250,164: inside: 250,164",
                              "left edge 1: 250,164 200,250: leaves: 219,217.32",
                              "left edge 2: 200,250 120,250: outside: nothing"}),
              v["reference_edges"])
        << "round the polygon: the last edge before the first";

    // An entering edge's end before its crossing point: the mistake by name.
    v = judged(window,
               "top: 300,200 264,164 250,164 200,250 120,250 120,164 300,200\n"
               "right: 264,164 250,164 200,250 120,250 120,164 300,200 264,164\n"
               "bottom: 250,164 200,250 120,250 120,164 300,200 264,164 250,164\n"
               "left: 219,217.32 300,200 219,183.8 264,164 250,164 219,217.32\n",
               0);
    EXPECT_EQ("enter-order", v["mistake"]["name"]) << v;

    // The exact rule takes the program's own corners, to the bit.
    std::string own = "top: 264,164 300,200 250,164 250,164 200,250 120,250 120,164 264,164\n"
                      "right: 264,164 300,200 250,164 250,164 200,250 120,250 120,164 264,164\n"
                      "bottom: 264,164 300,200 250,164 250,164 200,250 120,250 120,164 264,164\n"
                      "left: 264,164 300,200 250,164 250,164 219,217.319992 219,164 264,164\n";
    EXPECT_TRUE(judged(window, own, 1)["agrees"].get<bool>());
    v = judged(window, right, 1);
    EXPECT_FALSE(v["agrees"].get<bool>());
    EXPECT_EQ("textbook-rule", v["mistake"]["name"]) << v;

    // Lines that do not read, and a question that does not.
    v = judged(window, "top: 1,2\ntop: 3,4\n", 0);
    EXPECT_EQ(nlohmann::json({{"reason", "twice"}, {"side", "top"}, {"sides", nullptr}, {"corner", nullptr}, {"said", nullptr}}), v["failure"]);
    EXPECT_EQ("top: 1,2\ntop: 3,4\n", v["wrote"]);
    v = judged(window, "top: 1,2\n", 0);
    EXPECT_EQ(nlohmann::json({"right", "bottom", "left"}), v["failure"]["sides"]);
    EXPECT_EQ(nlohmann::json({{"refused", "window"}}), judged("219,164", right, 0));
}

// The same function judges Weiler-Atherton's pieces when it is the algorithm.
TEST(Check, APastedAnswerOfPiecesIsJudgedByWeilerAtherton) {
    const clipdemo::Algorithm *before = clipdemo::algorithm;
    clipdemo::algorithm = clipdemo::find_algorithm("weiler-atherton");
    const char *u = "250,120 290,120 290,340 350,340 350,120 390,120 390,380 250,380 250,120";
    auto judged = [&](const std::string &answer) {
        return nlohmann::json::parse(clipdemo_check_answer("219,164,419,314", u, answer.c_str(), 0));
    };
    nlohmann::json v = judged("piece: 390,314 390,164 350,164 350,314\npiece: 250,164 290,164 290,314 250,314\n");
    EXPECT_TRUE(v["agrees"].get<bool>()) << v;
    // Walked the other way round the window: the gaps between the arms and beside them.
    v = judged("piece: 290,164 290,314 350,314 350,164\npiece: 390,164 390,314 419,314 419,164\n"
               "piece: 250,314 250,164 219,164 219,314\n");
    EXPECT_EQ("piece 1", v["side"]);
    EXPECT_EQ("window-backwards", v["mistake"]["name"]) << v;
    EXPECT_EQ(nlohmann::json({{"index", 4}, {"yours", "350,314"}, {"reference", "250,314"}}), v["first_difference"]);
    EXPECT_EQ("walk 1 along the polygon: crossing 1 to crossing 2: 290,164 290,314", v["reference_edges"][0]);
    clipdemo::algorithm = before;
}

}  // namespace
