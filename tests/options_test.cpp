// The command line: the forms options take, every refusal in one line before
// any display opens, --help and --version, and how messages show what they quote.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "algorithms/sutherland_hodgman/sutherland_hodgman.h"
#include "geometry/extended.h"
#include "platform/displays/platform_options.h"
#include "platform/system/say.h"
#include "src/clipdemo.h"
#include "program.h"

namespace {

// What --serve is refused with: err, or in a build without it that it is not built in.
std::string serve_refusal(const std::string &err) {
#ifdef CLIPDEMO_SERVE
    // In this build each fault of a --serve value has its own wording, so the row's message is
    // compared as it stands.
    return err;
#else
    (void)err;
    // Whatever is wrong with the value, the option's absence is what gets reported: "--serve=http"
    // and "--serve=65536" both end in this one message. The rows can therefore stay in the table
    // in either build.
    return "--serve is not built in (see --help)";
#endif
}

// Each row starts the program anew with the row's arguments last, and expects status 2, nothing on
// standard output, one line on standard error and no picture directory. Rows that use --serve pass
// their message through serve_refusal, so one table does for both kinds of build; --serve-page and
// --serve-db without --serve are refused in the same words in either.
TEST(Options, RefusalsNameTheFaultInOneLineBeforeAnyDisplayOpens) {
    // The common beginning of the refusals for a bad port; a row adds the value in quotes and the
    // pointer to --help.
    const std::string listen = "--serve needs [ADDRESS:]PORT, a port from 0 to 65535 as in 8080 or 0.0.0.0:8080, not ";
    std::string hundred;
    // A hundred corners, "0,1 " to "99,1 ", one more than the limit. Each lies on the screen, so
    // the number of corners is the only fault, and the message names corner 100 as "99,1" because
    // the count starts at 0.
    for (int i = 0; i < 100; ++i) hundred += std::to_string(i) + ",1 ";
    std::string hundred_segments;
    // A hundred segments, "0,1 2,3;" to "99,1 2,3;", each valid by itself, so that only the limit
    // of 99 can refuse them.
    for (int i = 0; i < 100; ++i) hundred_segments += std::to_string(i) + ",1 2,3;";
    // This ending replaces "it needs 3 to 99" when the polygon is too short and the next argument
    // looks like a corner. "150,100" and "5.5,6" bring it out; "--trace" and "x" after a short
    // polygon get the plain count instead.
    const std::string quote = ": quote the corners, as in --polygon=\"X,Y X,Y X,Y\" (see --help)";
    struct Case {
        std::vector<std::string> args;
        // The message without the leading "clipdemo: " and the final line feed, which the loop
        // adds before it compares.
        std::string err;
    } cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
        {{"--frobnicate=1"}, "unknown option '--frobnicate=1' (see --help)"},
        {{"-x"}, "unknown option '-x' (see --help)"},
        {{"--seed"}, "option '--seed' needs a value (see --help)"},
        {{"--display"}, "option '--display' needs a value (see --help)"},
        {{"--trace=1"}, "option '--trace' takes no value (see --help)"},
        {{"--help=all"}, "option '--help' takes no value (see --help)"},
        {{"--explain=how"}, "option '--explain' takes no value but why (see --help)"},
        {{"--explain="}, "option '--explain' takes no value but why (see --help)"},
        {{"extra"}, "unexpected argument 'extra': clipdemo takes options only (see --help)"},
        {{"-"}, "unexpected argument '-': clipdemo takes options only (see --help)"},
        {{""}, "unexpected argument '': clipdemo takes options only (see --help)"},
        {{"--", "--seed=5"}, "unexpected argument '--seed=5': clipdemo takes options only (see --help)"},
        {{"--display=plasma"}, "unknown display 'plasma' in --display=plasma (see --help)"},
        {{"--record="}, "--record needs a directory (see --help)"},

        {{"--seed=65536"}, "--seed needs a whole number from 0 to 65535, not '65536' (see --help)"},
        {{"--seed=-1"}, "--seed needs a whole number from 0 to 65535, not '-1' (see --help)"},
        {{"--seed="}, "--seed needs a whole number from 0 to 65535, not '' (see --help)"},
        {{"--seed=12a"}, "--seed needs a whole number from 0 to 65535, not '12a' (see --help)"},
        {{"--seed=99999999999999999999"},
         "--seed needs a whole number from 0 to 65535, not '99999999999999999999' (see --help)"},

        {{"--algorithm=quicksort"},
         "--algorithm needs one of the names that --algorithm=list prints, not 'quicksort' (see --help)"},
        {{"--segments="}, "--segments segment 1 \"\": it needs two ends X1,Y1 X2,Y2 (see --help)"},
        {{"--segments=1,2"}, "--segments segment 1 \"1,2\": it needs two ends X1,Y1 X2,Y2 (see --help)"},
        {{"--segments=1,2 3,4 5,6"},
         "--segments segment 1 \"1,2 3,4 5,6\": corner 3 \"5,6\": more than 2 corners (see --help)"},
        {{"--segments=1,2 3,4; 5,6 7,x"},
         "--segments segment 2 \" 5,6 7,x\": corner 2 \"7,x\": y is not a decimal number (see --help)"},
        {{"--segments=1,2 640,4"},
         "--segments segment 1 \"1,2 640,4\": corner 2 \"640,4\": x lies outside 0 to 639 (see --help)"},
        {{"--segments=1,2 3,4;;5,6 7,8"}, "--segments segment 2 \"\": it needs two ends X1,Y1 X2,Y2 (see --help)"},
        {{"--segments=" + hundred_segments}, "--segments has more than 99 segments (see --help)"},
        {{"--segments=1,2 3,4"},
         "--segments is for a line clipper: sutherland-hodgman clips a polygon, which --polygon gives (see --help)"},
        {{"--algorithm=cohen-sutherland", "--polygon=1,1 2,2 3,3"},
         "--polygon is for a polygon clipper: cohen-sutherland clips segments, which --segments gives (see --help)"},
        {{"--algorithm=liang-barsky", "--case=u"},
         "--case needs one of the names that --case=list prints, not 'u' (see --help)"},
        {{"--algorithm=liang-barsky", "--case=corner", "--segments=1,2 3,4"},
         "--case=corner and --segments both give segments: choose one (see --help)"},
        // Weiler-Atherton walks a simple polygon's outline, whichever option comes first.
        {{"--algorithm=weiler-atherton", "--polygon=100,100 300,300 300,100 100,300"},
         "--polygon crosses or touches itself: weiler-atherton needs a simple polygon (see --help)"},
        {{"--polygon=100,100 300,100 200,200 300,300 100,300 200,200", "--algorithm=weiler-atherton"},
         "--polygon crosses or touches itself: weiler-atherton needs a simple polygon (see --help)"},
        {{"--algorithm=weiler-atherton", "--polygon=100,100 200,100 300,100"},
         "--polygon crosses or touches itself: weiler-atherton needs a simple polygon (see --help)"},

        {{"--polygon="}, "--polygon has 0 corners; it needs 3 to 99 (see --help)"},
        {{"--polygon=1,2"}, "--polygon has 1 corner; it needs 3 to 99 (see --help)"},
        {{"--polygon=1,2 3,4"}, "--polygon has 2 corners; it needs 3 to 99 (see --help)"},
        {{"--polygon=" + hundred}, "--polygon corner 100 \"99,1\": more than 99 corners (see --help)"},
        {{"--polygon=1,2 3,4 5"}, "--polygon corner 3 \"5\": not of the form x,y (see --help)"},
        {{"--polygon=1,2 3;4 5,6"}, "--polygon corner 2 \"3;4\": not of the form x,y (see --help)"},
        {{"--polygon=1,2 3,4 640,6"}, "--polygon corner 3 \"640,6\": x lies outside 0 to 639 (see --help)"},
        {{"--polygon=1,2 3,480 5,6"}, "--polygon corner 2 \"3,480\": y lies outside 0 to 479 (see --help)"},
        {{"--polygon=-1,2 3,4 5,6"}, "--polygon corner 1 \"-1,2\": x lies outside 0 to 639 (see --help)"},
        {{"--polygon=1,2 3,479.00001 5,6"},
         "--polygon corner 2 \"3,479.00001\": y lies outside 0 to 479 (see --help)"},
        {{"--polygon=1,2 3,4 -0.0000000000000000000000000000000000000000000001,6"},
         "--polygon corner 3 \"-0.0000000000000000000000000000000000000000000001,6\": x lies outside 0 to 639 "
         "(see --help)"},
        {{"--polygon=1,2 3,4 99999999999999999999999,6"},
         "--polygon corner 3 \"99999999999999999999999,6\": x lies outside 0 to 639 (see --help)"},
        {{"--polygon=1,2,3 3,4 5,6"}, "--polygon corner 1 \"1,2,3\": y is not a decimal number (see --help)"},
        {{"--polygon=1,2 nan,4 5,6"}, "--polygon corner 2 \"nan,4\": x is not a decimal number (see --help)"},
        {{"--polygon=1,2 3,inf 5,6"}, "--polygon corner 2 \"3,inf\": y is not a decimal number (see --help)"},
        {{"--polygon=1,2 3,4 0x10,6"}, "--polygon corner 3 \"0x10,6\": x is not a decimal number (see --help)"},
        {{"--polygon=1,2 3,4 1e2,6"}, "--polygon corner 3 \"1e2,6\": x is not a decimal number (see --help)"},
        {{"--polygon=1,2 3,4 .,6"}, "--polygon corner 3 \".,6\": x is not a decimal number (see --help)"},
        {{"--polygon=1,2 3, 5,6"}, "--polygon corner 2 \"3,\": y is not a decimal number (see --help)"},

        // Corners the shell split into arguments of their own.
        {{"--polygon=100,100", "150,100", "120,140"},
         "--polygon has 1 corner and \"150,100\" follows as another argument" + quote},
        {{"--polygon", "100,100", "150,100", "120,140"},
         "--polygon has 1 corner and \"150,100\" follows as another argument" + quote},
        {{"--polygon=1,2 3,4", "5.5,6"}, "--polygon has 2 corners and \"5.5,6\" follows as another argument" + quote},
        {{"--polygon=1,2", "--trace"}, "--polygon has 1 corner; it needs 3 to 99 (see --help)"},
        {{"--polygon=1,2", "x"}, "--polygon has 1 corner; it needs 3 to 99 (see --help)"},

        // What a message quotes cannot move the cursor or start a line.
        {{"--display=\x1b[2J"}, "unknown display '\\x1b[2J' in --display=\\x1b[2J (see --help)"},
        {{"--seed=1\n2"}, "--seed needs a whole number from 0 to 65535, not '1\\n2' (see --help)"},
        {{"--frob\x1b[1mnicate"}, "unknown option '--frob\\x1b[1mnicate' (see --help)"},
        {{"extra\r\nline"}, "unexpected argument 'extra\\r\\nline': clipdemo takes options only (see --help)"},
        {{"--polygon=1,2 3,4 5\x1b[1m,6"},
         "--polygon corner 3 \"5\\x1b[1m,6\": x is not a decimal number (see --help)"},
        {{"--frobnicate=\xc3\x9c" "bung"}, "unknown option '--frobnicate=\xc3\x9c" "bung' (see --help)"},
        {{"--case=v\x1b[1m"}, "--case needs one of the names that --case=list prints, not 'v\\x1b[1m' (see --help)"},

        {{"--case"}, "option '--case' needs a value (see --help)"},
        {{"--case="}, "--case needs one of the names that --case=list prints, not '' (see --help)"},
        {{"--case=U"}, "--case needs one of the names that --case=list prints, not 'U' (see --help)"},
        {{"--case=lists"}, "--case needs one of the names that --case=list prints, not 'lists' (see --help)"},
        // The case brings its polygon: one given too is a contradiction, whichever comes first.
        {{"--case=u", "--polygon=1,2 3,4 5,6"}, "--case=u and --polygon both give a polygon: choose one (see --help)"},
        {{"--polygon=1,2 3,4 5,6", "--case=comb"},
         "--case=comb and --polygon both give a polygon: choose one (see --help)"},

        {{"--serve="}, serve_refusal(listen + "'' (see --help)")},
        {{"--serve=http"}, serve_refusal(listen + "'http' (see --help)")},
        {{"--serve=65536"}, serve_refusal(listen + "'65536' (see --help)")},
        {{"--serve=0.0.0.0"}, serve_refusal(listen + "'0.0.0.0' (see --help)")},
        {{"--serve=0.0.0.0:"}, serve_refusal(listen + "'0.0.0.0:' (see --help)")},
        {{"--serve=127.0.0.1:-1"}, serve_refusal(listen + "'127.0.0.1:-1' (see --help)")},
        {{"--serve=localhost:8080"},
         serve_refusal("--serve needs an IPv4 address such as 0.0.0.0 or 192.168.1.20 before the port, not "
                       "'localhost' (see --help)")},
        {{"--serve=[::1]:8080"},
         serve_refusal("--serve needs an IPv4 address such as 0.0.0.0 or 192.168.1.20 before the port, not "
                       "'[::1]' (see --help)")},
        {{"--serve-page=page.html"}, "--serve-page is for --serve (see --help)"},
        {{"--serve-db=class.sqlite"}, "--serve-db is for --serve (see --help)"},
        {{"--serve", "--serve-page="}, serve_refusal("--serve-page needs a file (see --help)")},
        {{"--serve", "--serve-db="}, serve_refusal("--serve-db needs a file (see --help)")},
        {{"--serve", "--check=./clipper"},
         serve_refusal("--serve and --check each take the place of the demonstration: choose one (see --help)")},
    };
    for (const Case &c : cases) {
        // temp_dir() makes a fresh empty directory, so "pictures" within it does not exist yet.
        // Were it there beforehand, the stat at the end of the loop could not tell whether the
        // program had made it.
        std::string dir = temp_dir() + "/pictures";
        // These come before the row's own arguments because a later option replaces an earlier
        // one: "--display=plasma" has to win over "--display=headless" to be refused. The --record
        // here gives the program something to leave behind if it went too far.
        std::vector<std::string> args = {"--display=headless", "--record=" + dir};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The keys are those of a whole cycle, so a row accepted by mistake can run to its end and
        // show up as a wrong status.
        Outcome r = run_program(args, one_cycle);
        // PrintToString writes the list with its control bytes escaped, so a failing row that
        // holds an escape sequence does not act on the terminal of whoever runs the tests.
        std::string what = testing::PrintToString(c.args);
        EXPECT_EQ(2, r.status) << what;
        EXPECT_EQ("", r.out) << what;
        // The whole of standard error is compared, not searched: a second line, a missing line
        // feed or a raw control byte from the quoted argument would each fail here.
        EXPECT_EQ("clipdemo: " + c.err + "\n", r.err) << what;
        struct stat st;
        // stat returns 0 for a path that exists, so anything else means that the directory for the
        // pictures was not created.
        EXPECT_NE(0, stat(dir.c_str(), &st)) << what << ": nothing was recorded";
    }
}

// An abbreviation of two options names both, in alphabetical order; one that
// is unique is taken for its option.
TEST(Options, AnAmbiguousAbbreviationNamesItsCandidates) {
    // "--t" begins both --terminal and --trace, with or without a value. One more letter settles
    // it: "--te" is then refused for its missing value and "--tr=1" for its needless one, and both
    // messages give the full name, which shows that the abbreviation was resolved first.
    struct Case {
        const char *arg, *err;
    } cases[] = {
        {"--t", "--t is ambiguous: --terminal, --trace (see --help)"},
        {"--t=5", "--t is ambiguous: --terminal, --trace (see --help)"},
        {"--te", "option '--terminal' needs a value (see --help)"},
        {"--tr=1", "option '--trace' takes no value (see --help)"},
    };
    // No display is named here, since these arguments are refused before one would be opened.
    for (const Case &c : cases) {
        Outcome r = run_program({c.arg}, one_cycle);
        EXPECT_EQ(2, r.status) << c.arg;
        EXPECT_EQ(std::string("clipdemo: ") + c.err + "\n", r.err) << c.arg;
    }
}

// Each row is run twice, once in the form under test and once in the plain form it should equal,
// and the two runs must agree in status, output and errors. The rows cover a value as an argument
// of its own, "--" at the end, a repeated option whose last value counts, the short names, and a
// named case against its polygon written out.
TEST(Options, TheUsualFormsMeanTheSame) {
    struct Case {
        std::vector<std::string> args, same_as;
    } cases[] = {
        {{"--seed", "5"}, {"--seed=5"}},
        {{"--seed=5", "--"}, {"--seed=5"}},
        {{"--seed=4", "--seed=5"}, {"--seed=5"}},
        {{"--polygon", "200,100 300,200 250,164"}, {"--polygon=200,100 300,200 250,164"}},
        {{"--display", "headless", "--seed=5"}, {"--display=headless", "--seed=5"}},
        {{"--case", "u"}, {"--case=u"}},
        {{"--case=u"}, {"--polygon=250,120 290,120 290,340 350,340 350,120 390,120 390,380 250,380"}},
        {{"--case=comb", "--case=u"}, {"--case=u"}},
        // --window takes the place of the case's window, before or after it.
        {{"--case=u", "--window=100,50,300,400"},
         {"--polygon=250,120 290,120 290,340 350,340 350,120 390,120 390,380 250,380", "--window=100,50,300,400"}},
        {{"--window=100,50,300,400", "--case=u"}, {"--case=u", "--window=100,50,300,400"}},
        {{"-h"}, {"--help"}},
        {{"-V"}, {"--version"}},
    };
    for (const Case &c : cases) {
        // --trace makes the run write what it computes, and that text is what the two forms are
        // compared by. The row's arguments follow the common ones, so a row may name the display
        // again.
        auto run = [](const std::vector<std::string> &more) {
            std::vector<std::string> args = {"--display=headless", "--trace"};
            args.insert(args.end(), more.begin(), more.end());
            return run_program(args, one_cycle);
        };
        Outcome r = run(c.args), expected = run(c.same_as);
        std::string what = testing::PrintToString(c.args);
        // The plain form is checked by itself first. Without this and the next check, two runs
        // refused with the same message, or two that print nothing, would count as equal.
        EXPECT_EQ(0, expected.status) << what << ": " << expected.err;
        EXPECT_NE("", expected.out) << what;
        EXPECT_EQ(expected.status, r.status) << what;
        EXPECT_EQ(expected.out, r.out) << what;
        EXPECT_EQ(expected.err, r.err) << what;
    }
}

TEST(Options, HelpAndVersionComeBeforeAnyDisplay) {
    // With neither variable set, the program started below has no window system named to it. Since
    // --display=window is asked for all the same, a status of 0 shows that the help was written
    // without opening it. The variables stay unset in this test process afterwards.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // No keys are given: help has to end without waiting for one.
    Outcome help = run_program({"--display=window", "--help"}, "");
    EXPECT_EQ(0, help.status);
    EXPECT_EQ("", help.err);
    for (const char *what : {"-h, --help", "-V, --version", "--display=NAME", "--record=DIR", "--seed=N",
                             "--polygon=", "--case=NAME", "--trace", "vga.drv", "Enter", "Esc", "Exit status"})
        EXPECT_NE(std::string::npos, help.out.find(what)) << what;
    // The platform's text is taken from the function itself and must appear in one unbroken piece,
    // so a change of its wording needs no change here, but indenting or rewrapping it in the help
    // would fail.
    EXPECT_NE(std::string::npos, help.out.find(platform_usage())) << "the platform's options, as it words them";
#ifdef CLIPDEMO_SERVE
    EXPECT_EQ(std::string::npos, help.out.find("(not built in)")) << "only what this build has";
#else
    EXPECT_NE(std::string::npos, help.out.find("--serve[=[ADDRESS:]PORT]\n                   (not built in)\n"))
        << "--serve, which this build has not";
#endif
    // The blanks on both sides keep the search to the word standing alone, so "web" inside a
    // longer word does not count.
    EXPECT_EQ(std::string::npos, help.out.find(" web ")) << "the web page's display is not this program's";
    // size() counts bytes, so a character of several bytes in UTF-8 would use up more than one of
    // the 80.
    for (const std::string &line : lines_of(help.out))
        EXPECT_LE(line.size(), 80u) << "a line wider than a terminal of 80 columns: " << line;

    Outcome version = run_program({"--display=window", "--version"}, "");
    EXPECT_EQ(0, version.status);
    EXPECT_EQ("", version.err);
    // The project's version, then from git the commit's count and hash; the
    // build's arithmetic; what is built in.
    std::vector<std::string> lines = lines_of(version.out);
    // An ASSERT, because the checks below index both lines and must not run without them.
    ASSERT_EQ(2u, lines.size()) << version.out;
    std::smatch m;
    // The groups are the version (1), the optional git part (2), its optional "+dirty" (3) and the
    // text in parentheses (4). In "1.2.3+git45.0abc123+dirty", group 2 is "+git45.0abc123+dirty";
    // "+dirty" cannot stand without the git part. The match results point into lines[0], which
    // must stay unchanged until m[4] is read.
    EXPECT_TRUE(std::regex_match(lines[0], m, std::regex(R"(clipdemo (\d+\.\d+\.\d+)(\+git\d+\.[0-9a-f]{7}(\+dirty)?)? \((.*)\))")))
        << lines[0];
    EXPECT_EQ(clipdemo::Arithmetic, m[4].str());
    // Only "headless" must be there; other displays, as lower-case words, may stand before or
    // after it, since they depend on the build.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("built in: ([a-z]+ )*headless( [a-z]+)*"))) << lines[1];
}

// --case=list: a line for each named case, its name and what it shows, on
// a screen's width; it opens no display, like --help.
TEST(Options, CaseListNamesEveryCase) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // The window display and the seed are there to be passed over: the list is printed and the
    // program ends without keys.
    Outcome r = run_program({"--display=window", "--case=list", "--seed=3"}, "");
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    std::vector<std::string> lines = lines_of(r.out);
    // The loop reads one line for each entry of the table, so the counts must agree before it
    // starts.
    ASSERT_EQ((size_t)clipdemo::nnamed_cases, lines.size()) << r.out;
    for (int i = 0; i < clipdemo::nnamed_cases; ++i) {
        const clipdemo::NamedCase &e = clipdemo::named_cases[i];
        // Position 0 means that the line starts with the name, and the added blank rules out a
        // longer name that merely begins the same way.
        EXPECT_EQ(0u, lines[i].find(e.name + std::string(" "))) << lines[i];
        // The description must end the line with nothing after it: in a line of 50 bytes, one of
        // 33 has to start at index 17.
        EXPECT_EQ(lines[i].size() - strlen(e.about), lines[i].find(e.about)) << lines[i];
        EXPECT_LE(lines[i].size(), 80u) << lines[i];
        // Descriptions start at index 17, so a name may have up to 16 characters and still be
        // followed by a blank. Together with the limit of 80, this leaves a description 63 bytes
        // at most.
        EXPECT_EQ(16u, lines[i].find(e.about) - 1) << "the descriptions in a column: " << lines[i];
    }
}

// Output that cannot be written must not pass for success. Status 1 sets this failure apart from
// the refusals of bad arguments, which end with 2.
TEST(Options, AFailedWriteOfHelpOrVersionEndsWithStatus1) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    for (const char *option : {"--help", "--version", "--case=list"}) {
        // The directory and the executable are the defaults, spelled out only because the function
        // run in the child is the last parameter.
        Outcome r = run_program({option}, "", CLIPDEMO_BUILD_DIR, CLIPDEMO_EXE, output_to_dev_full);
        EXPECT_EQ(1, r.status) << option;
        EXPECT_EQ("clipdemo: cannot write to standard output: No space left on device\n", r.err) << option;
    }
}

TEST(Options, PolygonTakesFractionsBlanksAndTheLargestPolygon) {
    // The text mixes what the parser accepts: blanks and a tab around and between corners, ".5"
    // without a leading digit, a plus sign, "-0" and trailing zeros. 639 and 479 are the largest
    // values allowed. "-0" equals 0 and so is in range, while the tiny negative number in the
    // table of refusals is not.
    Outcome r = run_program({"--display=headless", "--trace", "--polygon=  .5,+7\t639,0.25   -0,479.000  "}, one_cycle);
    ASSERT_EQ(0, r.status) << r.err;
    // The trace writes the numbers in their shortest form and repeats the first corner at the end
    // to close the outline.
    EXPECT_EQ("polygon: 0.5,7 639,0.25 0,479 0.5,7", lines_of(r.out)[0]);

    std::string corners;
    // A zigzag of 99 corners, x from 10 to 598 in steps of 6, with y 100 for even i and 200 for
    // odd. A side that cuts between the two heights crosses 98 edges and keeps the 49 lower
    // corners, which makes 147, well over the capacity of 99.
    for (int i = 0; i < 99; ++i) corners += std::to_string(10 + 6 * i) + (i % 2 ? ",200 " : ",100 ");
    r = run_program({"--display=headless", "--trace", "--polygon=" + corners}, one_cycle);
    ASSERT_EQ(0, r.status) << r.err;
    std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(5u, lines.size());
    // One comma for each corner: 99 and the first one repeated make 100.
    EXPECT_EQ(100, std::count(lines[0].begin(), lines[0].end(), ','));
    EXPECT_EQ(100, std::count(lines[1].begin(), lines[1].end(), ',')) << "the top side is cut at the capacity";
    // Running over the capacity is a warning, not a failure: the status above is still 0 and the
    // cycle goes on with the corners that fitted.
    EXPECT_EQ("clipdemo: the top side leaves more than 99 corners; the rest is left out\n", r.err);
}

// This calls say within the test process and reads back what it wrote. Well-formed UTF-8 passes
// unchanged; bytes that do not form a character are escaped one by one, as are control characters
// and those that break lines or turn the direction of the text, even when correctly encoded. In
// "\xc3(" only the first byte is escaped, and the bracket stays.
TEST(Messages, ShowEveryByteATerminalWouldNotShowAsItselfEscaped) {
    // Some literals are in two pieces because a \x escape takes in each hexadecimal digit that
    // follows: written in one piece, the "b" of "bung" would become part of the escape before it.
    struct Case {
        const char *text, *shown;
    } cases[] = {
        {"plain text 1,2 'x' \"y\"", "plain text 1,2 'x' \"y\""},
        {"a\nb", "a\\nb"},
        {"\t\r", "\\t\\r"},
        {"\x1b[2J", "\\x1b[2J"},
        {"\x01\x7f", "\\x01\\x7f"},
        {"\xc3\x9c" "bung \xe2\x82\xac \xf0\x9f\x98\x80", "\xc3\x9c" "bung \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"\xc3", "\\xc3"},                                  // cut short
        {"\xc3(", "\\xc3("},                                // not followed by a continuation byte
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},                  // C1 control: a terminal's CSI
        {"\xc0\xaf", "\\xc0\\xaf"},                         // overlong
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},                // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                // surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},        // beyond U+10FFFF
        {"\xe2\x80\xa8", "\\xe2\\x80\\xa8"},                // line separator
        {"\xe2\x80\xae" "abc", "\\xe2\\x80\\xae" "abc"},    // right-to-left override
        {"\xff\xfe", "\\xff\\xfe"},
    };
    for (const Case &c : cases) {
        // A capture has to be ended by GetCapturedStderr before the next one starts, so each row
        // begins and ends its own.
        testing::internal::CaptureStderr();
        // The text goes in as an argument, not as the format. say ends the line itself, so the one
        // real line feed expected is its own, while a line feed in the text must come out as a
        // backslash and an n.
        say("%s", c.text);
        EXPECT_EQ(std::string("clipdemo: ") + c.shown + "\n", testing::internal::GetCapturedStderr()) << c.shown;
    }
}

}  // namespace
