// --check: students' clippers written here, correct and with each mistake
// the report names, one that follows the program's own rule, and programs
// that crash, hang, stay silent or write too much; the statuses; and the
// comparison the web page calls with pasted lines.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "program.h"
#include "algorithms/algorithm_table.h"
#include "algorithms/sutherland_hodgman/sutherland_hodgman.h"
#include "src/clipdemo.h"

extern "C" const char *clipdemo_check_answer(const char *window, const char *given, const char *answer, int exact);

namespace {

// Stream buffer iterators copy every character, white space included, where formatted reading
// would drop it. The empty braces make the end iterator. A file that cannot be opened gives an
// empty string.
std::string read(const std::string &path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A student's clipper in real numbers, as the textbook gives it, each macro
// making one of the mistakes that --check names; and one that follows the
// program's own rule, written apart from it.
const std::string student_c = read(CLIPDEMO_SOURCE_DIR "/tests/fixtures/student_clipper.c");
const std::string exact_c = read(CLIPDEMO_SOURCE_DIR "/tests/fixtures/exact_clipper.c");
// A student's program that starts processes to outlive the check, takes the
// terminal or writes long answers.
const std::string hostile_c = read(CLIPDEMO_SOURCE_DIR "/tests/fixtures/hostile.c");

// The sentence that names this mistake to a student.
std::string said(const char *mistake) {
    clipdemo::Verdict v;
    v.mistake = mistake;
    return clipdemo::sutherland_hodgman.said(v);
}

// The cases of a check run by default: the named ones, 200 seeds, the hard polygons.
const int all_cases = clipdemo::nnamed_cases + 200 + clipdemo::nhard_polygons;

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file.
// The path returned can therefore be compiled or run at once.
std::string write(const std::string &path, const std::string &text) {
    std::ofstream(path) << text;
    return path;
}

// Compiles source with the C compiler and these flags; returns the program's
// path, or "" when there is no C compiler.
std::string compile(const std::string &source, const std::string &flags = "") {
    // The directory and the counter last as long as the test process, so the builds share one
    // directory but not a name: the second call writes clipper2.c and builds clipper2. A test can
    // hold several clippers at once without one replacing another.
    static std::string dir = temp_dir();
    static int made;
    std::string exe = dir + "/clipper" + std::to_string(++made), c = write(exe + ".c", source);
    // An empty path tells the caller to skip its test, which a helper that returns a string cannot
    // do itself. A compiler that is there but rejects the source is a test failure instead,
    // reported below with its flags.
    if (system("command -v cc >/dev/null") != 0) return "";
    // The flags go through the shell unquoted, so one string may hold several, and a list such as
    // -DORDER=3,2,1,0 arrives as one argument. The maths library comes after the source because a
    // linker may resolve names from left to right, and exact_c calls floor.
    EXPECT_EQ(0, system(("cc -O2 " + flags + " -o " + exe + " " + c + " -lm").c_str())) << flags;
    return exe;
}

// The empty string is clipdemo's own standard input. The cases come from the arguments alone, and
// each window and polygon goes to the clipper's input.
Outcome check(const std::vector<std::string> &args) { return run_program(args, ""); }

// The check's last line, when it names no mistake.
std::string summary(int agree, int of, const std::string &algorithm = "sutherland-hodgman",
                    const std::string &rule = "textbook") {
    return algorithm + ", " + rule + " rule: " + std::to_string(agree) + " of " + std::to_string(of) + " cases agree\n";
}

// The sizes are compared first because the subtraction is unsigned: for a shorter s it would wrap
// round to a huge position, and compare would throw.
bool ends_with(const std::string &s, const std::string &end) {
    return s.size() >= end.size() && !s.compare(s.size() - end.size(), end.size(), end);
}


TEST(Check, TextbookClippersPassTheTextbookRule) {
    std::string test = compile(student_c);
    if (test.empty()) GTEST_SKIP() << "no C compiler";
    // The documented example is read as text and built in the same way as the student's source, so
    // it is held to the same expectations. Its build is reached only after the check above has
    // found a compiler.
    for (const std::string &exe : {test, compile(read(CLIPDEMO_SOURCE_DIR "/docs/clipper.c"))}) {
        // With neither --check-cases nor --case the default set runs, which is why the expected
        // count is all_cases on both sides of the summary.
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

// A comb of 99 corners, as --polygon takes it, whose teeth cross the top
// side: 130 corners and more a side.
std::string comb() {
    std::string corners;
    for (int x = 120; x <= 512; x += 4) corners += std::to_string(x) + ((x - 120) % 8 ? ",230 " : ",100 ");
    return corners.substr(0, corners.size() - 1);
}

TEST(Check, TheProgramsOwnRuleAgreesOnlyToTheBit) {
    std::string own = compile(exact_c), textbook = compile(student_c);
    if (own.empty()) GTEST_SKIP() << "no C compiler";
    Outcome r = check({"--check=" + own, "--check-rule=exact"});
    EXPECT_EQ(0, r.status) << r.out << r.err;
    EXPECT_EQ(summary(all_cases, all_cases, "sutherland-hodgman", "exact"), r.out);

    // The textbook's clipper on an edge that leaves by rounding: the
    // program's rule spikes past the edge's end, the textbook's does not.
    r = check({"--check=" + textbook, "--check-rule=exact", "--case=rounding-edge"});
    EXPECT_EQ(1, r.status) << r.err;
    EXPECT_TRUE(ends_with(r.out, "exact rule: 0 of 1 cases agree; textbook rule (textbook-rule) in 1 of the 1 that differ\n"))
        << r.out;
    EXPECT_NE(std::string::npos, r.out.find("Your answer follows the textbook algorithm in real numbers")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("leaves by rounding")) << "the reference's --explain line: " << r.out;

    // The other way round: the program's rule fails the textbook on the
    // same case and passes where rounding plays no part.
    EXPECT_EQ(1, check({"--check=" + own, "--case=rounding-edge"}).status);
    EXPECT_EQ(0, check({"--check=" + own, "--case=u"}).status);

    // The comb, whose sides keep more corners than the demonstration's
    // lists hold: the reference is the rule's whole result.
    r = check({"--check=" + own, "--check-rule=exact", "--polygon=" + comb()});
    EXPECT_EQ(summary(1, 1, "sutherland-hodgman", "exact"), r.out);
}

TEST(Check, EachKnownMistakeFailsAndIsNamed) {
    // Each fault of a student's and the mistake named for all its cases.
    struct {
        const char *flags, *name;
        std::string sentence;
    } cases[] = {
        {"-DENTER_ORDER", "enter-order", said("enter-order")},
        {"-DNO_CLOSING_EDGE", "no-closing-edge", said("no-closing-edge")},
        {"-DFROM_ORIGINAL", "from-original", said("from-original")},
        {"-DOTHER_COORDINATE", "other-coordinate", said("other-coordinate")},
        {"-DWRONG_INSIDE", "wrong-inside", said("wrong-inside")},
        {"-DY_UPWARD", "y-upward", said("y-upward")},
        {"-DSTRICT_INSIDE", "strict-inside", said("strict-inside")},
        {"-DREVERSED=1", "side-reversed",
         "Your program takes the inside of the right side the wrong way, and of the others the right way"},
        {"-DREVERSED=2", "side-reversed", "Your program takes the inside of the bottom side the wrong way"},
        {"-DINTEGER_CROSSING", "integer-crossing", said("integer-crossing")},
        {"-DSLOPE_INVERTED", "slope-inverted", said("slope-inverted")},
        {"-DTOUCH_CROSSES", "touch-crosses", said("touch-crosses")},
        {"-DLAST_DROPPED", "last-dropped", said("last-dropped")},
        {"-DNOT_RESET", "not-reset", said("not-reset")},
        {"-DOTHER_DIRECTION", "other-direction", said("other-direction")},
        {"-DTOO_FEW_DECIMALS", "too-few-decimals", said("too-few-decimals")},
        {"-DORDER=3,2,1,0", "side-order", "Your program takes the sides in another order, left, bottom, right, top:"},
        {"-DORDER=1,0,2,3", "side-order", "Your program takes the sides in another order, right, top, bottom, left:"},
        // Where the U's answer fits several orders: the one that fits every case.
        {"-DORDER=0,2,3,1", "side-order", "Your program takes the sides in another order, top, bottom, left, right:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        std::string exe = compile(student_c, c.flags);
        if (exe.empty()) GTEST_SKIP() << "no C compiler";
        Outcome r = check({"--check=" + exe, "--check-cases=20"});
        EXPECT_EQ(1, r.status) << r.err;
        EXPECT_NE(std::string::npos, r.out.find("\n  " + c.sentence)) << r.out;
        std::vector<std::string> said_last = lines_of(r.out);
        EXPECT_NE(std::string::npos, said_last.back().find(" (" + std::string(c.name) + ") in ")) << said_last.back();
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
        if (rest.size() > 13) {
            EXPECT_EQ(0u, rest[11].find("  and ")) << rest[11];
        }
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
        EXPECT_EQ(summary(all, all, algorithm), r.out);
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
*"20,30 120,30"*) printf '%s\n' "$input" | "$CLIPPER"; exit 3 ;;
*"219,164 160,150"*) printf 'top: \033[31m\n'; exit 0 ;;
esac
printf '%s\n' "$input" | "$CLIPPER"
)";

void ignore_sigchld() { signal(SIGCHLD, SIG_IGN); }

// The same verdicts when clipdemo was started with SIGCHLD ignored, which
// would have its children reaped unseen.
TEST(Check, AFailingProgramIsAFailingCaseOfOneLineAndTheCheckGoesOn) {
    std::string exe = compile(student_c);
    if (exe.empty()) GTEST_SKIP() << "no C compiler";
    for (void (*in_child)() : {(void (*)()) nullptr, ignore_sigchld}) {
        SCOPED_TRACE(in_child ? "SIGCHLD ignored" : "SIGCHLD by default");
        std::string dir = temp_dir(), mark = dir + "/woke";
        std::string script = write(dir + "/failing.sh", failing_sh);
        Outcome r = run_program({"--check=MARK=" + mark + " CLIPPER=" + exe + " sh " + script, "--check-cases=3"}, "",
                                CLIPDEMO_BUILD_DIR, CLIPDEMO_EXE, in_child);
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
}

// A run that every case would repeat stops the check at once, said once:
// a command the shell cannot find or execute, three cases in a row without
// an answer; the cases not run are counted, in the text and the JSON.
TEST(Check, ARunThatEveryCaseWouldRepeatStopsTheCheck) {
    std::string dir = temp_dir(), script = write(dir + "/clip.py", "print('top:')\n");
    int n = all_cases;
    struct {
        std::string command, stop;
        int run;
        const char *stopped;
    } cases[] = {
        {"python-not-installed " + script, "the shell found no command \"python-not-installed\" (status 127)", 1,
         "not-found"},
        {dir + "/missing", "the shell cannot run \"" + dir + "/missing\" (status 127): is the path right", 1,
         "not-found"},
        {script, "the shell cannot execute \"" + script + "\" (status 126): make it executable (chmod +x)", 1,
         "not-executable"},
        {"sleep 60", "three cases in a row gave no answer within 5 s.", 3, "late"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        Outcome r = check({"--check=" + c.command});
        EXPECT_EQ(1, r.status);
        std::string not_run = std::to_string(n - c.run);
        EXPECT_NE(std::string::npos, r.out.find("\nthe check stopped: " + c.stop)) << r.out;
        EXPECT_TRUE(ends_with(r.out, " " + not_run + " cases not run.\nsutherland-hodgman, textbook rule: 0 of " +
                                         std::to_string(n) + " cases agree, " + not_run + " not run\n"))
            << r.out;
        if (c.run > 1) continue;  // the JSON of a slow one is the same
        nlohmann::json j = nlohmann::json::parse(check({"--check=" + c.command, "--check-report=json"}).out);
        EXPECT_EQ(c.stopped, j["stopped"]);
        EXPECT_EQ(n - c.run, j["not_run"]);
        EXPECT_EQ(c.run, (int)j["cases"].size());
    }
    // Two cases late and one answered go on.
    std::string exe = compile(student_c);
    if (exe.empty()) GTEST_SKIP() << "no C compiler";
    Outcome r = check({"--check=case $(cat) in *\"250,120 290\"*|*\"240,120 270,120\"*) sleep 60;; *) echo; esac",
                       "--check-cases=0"});
    EXPECT_EQ(std::string::npos, r.out.find("the check stopped")) << r.out;
}

// A byte order mark, a carriage return, a zero width space before a line's
// name: shown escaped where the report quotes what the program wrote.
TEST(Check, InvisibleBytesAreShownEscaped) {
    Outcome r = check({"--check=printf '\\357\\273\\277top: 1,2\\r\\n\\342\\200\\213right: 3,4\\n'", "--case=u"});
    EXPECT_NE(std::string::npos,
              r.out.find("  it wrote: \"\\xef\\xbb\\xbftop: 1,2\\r\\n\\xe2\\x80\\x8bright: 3,4\\n\"\n"))
        << r.out;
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
    EXPECT_EQ(0u, r.out.find("case u: your program wrote nothing.\n")) << r.out;
    // Seen where it is open.
    r = run_program({"--check=exec 7</dev/null; " + list, "--case=u"}, "");
    EXPECT_NE(std::string::npos, r.out.find("it wrote: \"top: open 7\\n\"")) << r.out;
}

// Status 0 means that the cases agree, 1 that a case failed, and 2 that the options were refused
// before any comparison. A failing case is a result and not an error, so it leaves standard error
// empty: the command false exits with 1 and is reported on standard output. The row with 65537
// lies one past the largest count allowed.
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
        // The whole of standard error is compared, so an extra warning fails the row just as a
        // changed message does.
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

// The hostile program's processes: the mark is in the environment of each,
// and the test looks for any left over among all the machine's.
std::string marked(const std::string &name) { return "CLIPDEMO_HOSTILE=" + std::to_string(getpid()) + "-" + name; }

int left_over(const std::string &mark) {
    int found = 0;
    std::error_code ignored;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", ignored)) {
        std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        found += read("/proc/" + pid + "/environ").find(mark + '\0') != std::string::npos;
    }
    return found;
}

// The processes of this user, for a limit on them that leaves room for more.
rlim_t own_processes() {
    rlim_t n = 0;
    std::error_code ignored;
    struct stat st;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", ignored))
        n += stat(entry.path().c_str(), &st) == 0 && st.st_uid == getuid();
    return n;
}

rlim_t process_limit;
void limit_processes() {
    rlimit limit = {process_limit, process_limit};
    setrlimit(RLIMIT_NPROC, &limit);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The CPU time of the children waited for so far, and of theirs.
double children_cpu() {
    rusage used;
    getrusage(RUSAGE_CHILDREN, &used);
    return used.ru_utime.tv_sec + used.ru_stime.tv_sec + (used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}

// What the issue allows a case that a program holds: the time limit and a
// second; here with room for a busy machine.
const double case_most = 5 + 1 + 9;

// A program that starts processes to outlive its case, under a limit on
// processes (which binds all but root, so the fork bomb bounds itself
// too): all of them end with the case, within the limit, and none is left;
// an output held open is waited for without spinning.
TEST(Check, NothingTheProgramStartsOutlivesItsCase) {
    std::string clipper = compile(student_c), hostile = compile(hostile_c);
    if (clipper.empty()) GTEST_SKIP() << "no C compiler";
    const std::string held = "case u: your program ended, but what it started kept its standard output open beyond 5 s.\n";
    struct {
        const char *mode;
        std::string report;  // how it begins
        bool idle;           // what it leaves behind sleeps
    } cases[] = {
        {"hold", held, true},                // a background child holding the pipe
        {"setsid", summary(1, 1), true},     // a child in a session of its own
        {"daemon", summary(1, 1), true},     // a double fork
        {"bomb", held, false},               // a fork bomb, which holds the pipe
    };
    process_limit = own_processes() + 256;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        std::string mark = marked(c.mode);
        double cpu = children_cpu();
        auto start = std::chrono::steady_clock::now();
        Outcome r = run_program({"--check=" + mark + " " + hostile + " " + c.mode + "; " + clipper, "--case=u"}, "",
                                CLIPDEMO_BUILD_DIR, CLIPDEMO_EXE, limit_processes);
        double took = seconds_since(start);
        EXPECT_EQ(0, left_over(mark));
        EXPECT_LT(took, case_most);
        EXPECT_EQ(0u, r.out.find(c.report)) << r.out << r.err;
        if (c.idle) {
            EXPECT_LT(children_cpu() - cpu, 2.0) << "the wait spun";
        }
    }
}

// Starts clipdemo in the child with these arguments, on standard streams
// already in place, and nothing else of the test's open.
[[noreturn]] void exec_clipdemo(const std::vector<std::string> &args) {
    closefrom(3);
    std::vector<char *> argv = {const_cast<char *>(CLIPDEMO_EXE)};
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// A quit while the student's program has taken the terminal (echo and line
// editing off) and spins: it ends with all it started, the terminal has its
// modes back, the progress line its line end, and clipdemo the status 128 +
// the signal. SIGINT comes as the terminal's Ctrl-C, the others by kill.
TEST(Check, AQuitEndsTheProgramAndGivesTheTerminalBack) {
    std::string hostile = compile(hostile_c);
    if (hostile.empty()) GTEST_SKIP() << "no C compiler";
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        std::string mark = marked("tty");
        int master, terminal;
        ASSERT_EQ(0, openpty(&master, &terminal, nullptr, nullptr, nullptr));
        termios before;
        ASSERT_EQ(0, tcgetattr(terminal, &before));
        pid_t pid = fork();
        if (pid == 0) {
            setsid();
            ioctl(terminal, TIOCSCTTY, 0);
            dup2(terminal, 0), dup2(terminal, 1), dup2(terminal, 2);
            exec_clipdemo({"--check=" + mark + " " + hostile + " tty", "--case=u"});
        }
        std::string shown;
        auto take = [&](int ms) {
            pollfd ready = {master, POLLIN, 0};
            char bytes[4096];
            ssize_t n = poll(&ready, 1, ms) > 0 ? ::read(master, bytes, sizeof bytes) : 0;
            if (n > 0) shown.append(bytes, n);
        };
        auto taken = [&] {
            termios now;
            return tcgetattr(terminal, &now) == 0 && !(now.c_lflag & ECHO);
        };
        for (int i = 0; i < 3000 && !taken(); ++i) take(10);
        ASSERT_TRUE(taken()) << "the program never took the terminal: " << shown;
        if (sig == SIGINT)
            EXPECT_EQ(1, ::write(master, "\003", 1));
        else
            kill(pid, sig);
        int status;
        while (waitpid(pid, &status, WNOHANG) == 0) take(10);
        take(100);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + sig) << status;
        termios after;
        ASSERT_EQ(0, tcgetattr(terminal, &after));
        EXPECT_EQ(before.c_lflag, after.c_lflag);
        EXPECT_EQ(before.c_iflag, after.c_iflag);
        EXPECT_EQ(before.c_oflag, after.c_oflag);
        EXPECT_EQ(0, left_over(mark));
        EXPECT_TRUE(ends_with(shown, "\rclipdemo: case 1 of 1\r\n")) << shown;
        close(master);
        close(terminal);
    }
}

// The end of clipdemo's parent ends the check as a hang-up does: this test
// takes clipdemo in as a subreaper when the parent it gave it is killed.
TEST(Check, TheParentsEndEndsTheCheckAsAHangUp) {
    std::string hostile = compile(hostile_c);
    if (hostile.empty()) GTEST_SKIP() << "no C compiler";
    std::string mark = marked("orphaned");
    ASSERT_EQ(0, prctl(PR_SET_CHILD_SUBREAPER, 1));
    int told[2];
    ASSERT_EQ(0, pipe(told));
    pid_t parent = fork();
    if (parent == 0) {
        pid_t pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0), dup2(null, 1), dup2(null, 2);
            exec_clipdemo({"--check=" + mark + " " + hostile + " hold", "--case=u"});
        }
        if (::write(told[1], &pid, sizeof pid) != sizeof pid) _exit(1);
        for (;;) pause();
    }
    pid_t pid = 0;
    ASSERT_EQ((ssize_t)sizeof pid, ::read(told[0], &pid, sizeof pid));
    close(told[0]), close(told[1]);
    for (int i = 0; i < 3000 && !left_over(mark); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(parent, SIGKILL);
    waitpid(parent, nullptr, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP) << status;
    EXPECT_EQ(0, left_over(mark));
}

// Long answers, judged or refused within the time limit, for the comb: a
// right one of 3,000 corners and more a side (each corner written over and
// over, which the textbook rule drops, the exact one not), a line of
// corners 1 MB long (which took 5 s to judge before its bounds), and 10 MB,
// refused once 1 MB has come. The judge itself takes any length in time: a
// pasted line of 4 MB.
TEST(Check, LongAnswersAreJudgedOrRefusedWithinTheLimit) {
    std::string clipper = compile(student_c), hostile = compile(hostile_c);
    if (clipper.empty()) GTEST_SKIP() << "no C compiler";
    std::string corners = comb();
    std::string question = "window: 219,164,419,314\npolygon: " + corners + " 120,100\n";
    std::string dir = temp_dir(), right = write(dir + "/right", run_program({}, question, dir, clipper).out);
    struct {
        std::string command, rule, report;
    } cases[] = {
        {hostile + " repeat 30 " + right, "textbook", summary(1, 1)},
        {hostile + " repeat 30 " + right, "exact", "the polygon: the top side differs.\n"},
        {hostile + " bytes 1000000", "textbook", "the polygon: the top side differs.\n"},
        {hostile + " bytes 10000000", "textbook", "the polygon: your program wrote more than 1 MB.\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command + " " + c.rule);
        auto start = std::chrono::steady_clock::now();
        Outcome r = check({"--check=" + c.command, "--check-rule=" + c.rule, "--polygon=" + corners});
        EXPECT_LT(seconds_since(start), 5.0);
        EXPECT_EQ(0u, r.out.find(c.report)) << r.out.substr(0, 400);
    }
    std::string answer = run_program({"repeat", "30", right}, "", dir, hostile).out;
    EXPECT_GE(answer.substr(0, answer.find('\n')).size(), 3000 * 8u) << "3,000 corners on the top line";

    std::string pasted = run_program({"bytes", "4000000"}, "", dir, hostile).out;
    auto start = std::chrono::steady_clock::now();
    std::string verdict = clipdemo_check_answer("219,164,419,314", (corners + " 120,100").c_str(), pasted.c_str(), 0);
    EXPECT_LT(seconds_since(start), 5.0);
    EXPECT_EQ("top", nlohmann::json::parse(verdict)["side"]);
}

// On a terminal the student's standard error passes the progress line by:
// never written after it on its line, and a line of its own left
// unfinished finished before the line comes back.
TEST(Check, TheStudentsStandardErrorKeepsClearOfTheProgressLine) {
    use_test_terminals();
    std::string clipper = compile(student_c);
    if (clipper.empty()) GTEST_SKIP() << "no C compiler";
    for (const char *said : {"debug", "debug\\n"}) {
        SCOPED_TRACE(said);
        Outcome r = run_on_terminal(CLIPDEMO_EXE, {"--check=printf '" + std::string(said) + "' >&2; " + clipper, "--case=u"},
                                    CLIPDEMO_BUILD_DIR, "xterm", true);
        EXPECT_EQ(0, r.status);
        EXPECT_NE(std::string::npos, r.out.find("\rdebug\r\n")) << r.out;
        EXPECT_EQ(std::string::npos, r.out.find("debug\r\n\r\n")) << r.out;
        EXPECT_TRUE(ends_with(r.out, "\r" + summary(1, 1).substr(0, summary(1, 1).size() - 1) + "\r\n")) << r.out;
    }
}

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

// The same for a line clipper: its segments as --segments takes them, the
// student's clipped: lines.
TEST(Check, APastedAnswerOfALineClipperIsComparedAsARunsOutput) {
    // The algorithm chosen for this test alone.
    struct Chosen {
        const clipdemo::Algorithm *before = clipdemo::algorithm;
        Chosen() { clipdemo::algorithm = clipdemo::find_algorithm("cohen-sutherland"); }
        ~Chosen() { clipdemo::algorithm = before; }
    } chosen;
    const char *window = "219,164,419,314", *segments = "150,180 500,300; 300,100 350,400";
    auto judged = [&](const char *given, const std::string &answer) {
        return nlohmann::json::parse(clipdemo_check_answer(window, given, answer.c_str(), 0));
    };
    nlohmann::json v = judged(segments, "clipped: 219,203.657143 419,272.228571\nclipped: 310.666667,164 335.666667,314\n");
    EXPECT_TRUE(v["agrees"].get<bool>()) << v;
    EXPECT_EQ(nlohmann::json::array({nlohmann::json::array({"150,180", "500,300"}), nlohmann::json::array({"300,100", "350,400"})}),
              v["segments"]);
    EXPECT_TRUE(v["polygon"].is_null()) << v;

    // The top and bottom bits swapped: the second segment's ends come the
    // other way round, and the mistake is named.
    v = judged(segments, "clipped: 219,203.657143 419,272.228571\nclipped: 335.666667,314 310.666667,164\n");
    EXPECT_FALSE(v["agrees"].get<bool>()) << v;
    EXPECT_EQ("segment 2", v["side"]);
    EXPECT_EQ(nlohmann::json({{"index", 1}, {"yours", "335.666667,314"}, {"reference", "310.666667,164"}}),
              v["first_difference"]);
    EXPECT_EQ("bits-swapped", v["mistake"]["name"]) << v;
    ASSERT_FALSE(v["reference_edges"].empty());
    EXPECT_EQ(0u, v["reference_edges"][0].get<std::string>().find("segment 2 test 1: 300,100 350,400: outcodes: 1000 0100: "))
        << v;

    v = judged(segments, "clipped: none\n");
    EXPECT_EQ(nlohmann::json({{"reason", "missing"}, {"side", nullptr}, {"sides", {"segment 2"}}, {"corner", nullptr},
                              {"said", nullptr}}),
              v["failure"]);
    // A polygon is no segments, and a segment needs two ends.
    EXPECT_EQ(nlohmann::json({{"refused", "segments"}}), judged("200,100 300,200 250,164 200,100", "clipped: none\n"));
    EXPECT_EQ(nlohmann::json({{"refused", "segments"}}), judged("150,180", "clipped: none\n"));
}

}  // namespace
