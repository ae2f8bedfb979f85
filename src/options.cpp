// The command line: the options, their values and --help.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <string>
#include <vector>

#include "../algorithms/algorithm_table.h"
#include "../checker/check.h"
#ifdef CLIPDEMO_SERVE
#include "../classroom/listen.h"
#endif
#include "../concave/true_pieces.h"
#include "../geometry/extended.h"
#include "../inputs/corners.h"
#include "../inputs/segments.h"
#include "../platform/displays/platform_options.h"
#include "../platform/screen/graphics.h"
#include "../platform/system/help.h"
#include "../platform/system/say.h"
#include "clipdemo.h"

namespace clipdemo {

// Starts at the default, so code that runs before or without --algorithm can use it without a null
// test; AlgorithmOption replaces it only with an entry that find_algorithm found.
const Algorithm *algorithm = &default_algorithm();
// Flags, 0 until an option sets them. explaining is set together with trace, and explain_why
// together with both. seeded is needed beside seed because 0 is a seed a user may give, and
// windowed tells whether bounds holds a window.
int trace, explaining, explain_why, seeded, windowed;
unsigned seed;
// Left, top, right, bottom, the order of --window's X1,Y1,X2,Y2. It holds a window only once
// windowed is 1.
int16_t bounds[4];
// Null until --check is given, then a pointer into argv; a non-null value is how the rest of
// Options knows of the option.
const char *checking;
const char *named;
int rule = RuleTextbook, report = ReportText, ncases = 200;
// All three stay null unless their option is given. FileOption refuses an empty value, so a
// non-null serve_page or serve_db has at least one character.
const char *serving, *serve_page, *serve_db;

namespace {

// Whether this build runs --check's programs: not in a web page.
#ifdef CLIPDEMO_CHECK
const bool check_built = true;
#else
// A constant beside the macro lets Usage and Options use ordinary conditions, so the option is
// still known in this build and is refused with its own message instead of as an unknown option.
const bool check_built = false;
#endif
// Whether this build has --serve: not a web page, nor a build without its
// libraries.
#ifdef CLIPDEMO_SERVE
const bool serve_built = true;
#else
const bool serve_built = false;
#endif

// The demonstration's entries of --help, before the layer's.
std::string Usage(void) {
    // The limits and defaults are written out in this text, while the readers take theirs from
    // getmaxx(), getmaxy(), Capacity and the variables above. A change there has to be repeated
    // here.
    return "usage: clipdemo [OPTION]...\n"
           "Shows how the Sutherland-Hodgman algorithm clips a random polygon against a\n"
           "window, one side at a time.\n"
           "\n" +
           help_entry("-h, --help", "show this help and exit") +
           help_entry("-V, --version", "show the version and exit") +
           help_entry("--algorithm=NAME", "show the algorithm of this name, sutherland-hodgman by\n"
                                          "default; --algorithm=list names them all") +
           help_entry("--seed=N", "random polygons from seed N (0 to 65535), then N+1, N+2, ...\n"
                                  "in the following cycles, instead of from the clock") +
           help_entry("--polygon=\"X,Y X,Y ...\"",
                      "clip these corners (3 to 99, 0<=X<=639, 0<=Y<=479, decimal)\n"
                      "in every cycle instead of a random polygon; the last corner\n"
                      "joins the first") +
           help_entry("--segments=\"X1,Y1 X2,Y2; ...\"",
                      "a line clipper's segments (1 to 99, coordinates as for\n"
                      "--polygon) in every cycle instead of random ones") +
           help_entry("--window=X1,Y1,X2,Y2",
                      "clip against the window from (X1,Y1) to (X2,Y2), whole\n"
                      "numbers with 0<=X1<X2<=639 and 0<=Y1<Y2<=479, instead of\n"
                      "(219,164) to (419,314); random polygons are made around it") +
           help_entry("--case=NAME", "clip the polygon of the named case in its window (or\n"
                                     "in --window's); --case=list names the cases") +
           help_entry("--trace", "write each cycle's polygon and the result of every side's\n"
                                 "cut to standard output, as lines of X,Y corners") +
           help_entry("--explain", "write what --trace writes and, before each side's line, how\n"
                                   "the side decided each edge: SIDE edge J: ENDS: CASE: CORNERS") +
           help_entry("--explain=why", "also, after each edge's line, what its decision looked at:\n"
                                       "the side line, the ends rounded, where the crossing lies,\n"
                                       "the textbook's case; after each side, the textbook's count") +
           help_entry("--check=COMMAND", (std::string(check_built ? "" : "(not built in) ") +
                                             "instead of the demonstration, run /bin/sh -c COMMAND once a\n"
                                             "case: it reads \"window: X1,Y1,X2,Y2\" and \"polygon: X,Y ...\"\n"
                                             "and writes the lines \"top: X,Y ...\", \"right: ...\",\n"
                                             "\"bottom: ...\", \"left: ...\"; the first difference is\n"
                                             "explained (see the manual page)")
                                                .c_str()) +
           help_entry("--check-rule=RULE", "compare by textbook (the default: real numbers, within 0.01)\n"
                                           "or by exact (this program's rule, to the bit)") +
           help_entry("--check-report=FORMAT", "report by text (the default: the first difference in\n"
                                               "full) or by json (every case, for a program to read)") +
           help_entry("--check-cases=N", "check N seeds from --seed's (200 by default), after the named\n"
                                         "cases and before the hard polygons") +
           help_entry("--serve[=[ADDRESS:]PORT]",
                      (std::string(serve_built ? "" : "(not built in)\n") +
                       "instead of the demonstration, serve clipdemo.html and a\n"
                       "classroom at http://ADDRESS:PORT (127.0.0.1:8080 by default,\n"
                       "0.0.0.0:8080 for the classroom's network) until Ctrl-C: the\n"
                       "teacher's and the students' URLs on standard output")
                          .c_str()) +
           help_entry("--serve-page=FILE", "serve this file in place of the page built or installed") +
           help_entry("--serve-db=FILE", "keep the classroom in FILE instead of\n"
                                         "$XDG_STATE_HOME/clipdemo/classroom.sqlite");
}

// Separate from Usage() because Options prints the platform layer's entries between the two.
const char usage_end[] =
    "\n"
    "An option's value may also follow it as the next argument: --seed 5.\n"
    "\n"
    "Keys: Enter goes on; Esc at the last wait of a cycle quits, at the others it\n"
    "goes on like Enter; every other key is ignored.\n"
    "\n"
    "The screen is described by the driver file vga.drv, looked for in the current\n"
    "directory, then beside the program or in its share/clipdemo data directory.\n"
    "In a browser the same program is the page share/clipdemo/clipdemo.html.\n"
    "\n"
    "Exit status: 0 after Esc at the end of a cycle or when the keys run out;\n"
    "1 when the screen cannot open, or a picture or the output cannot be written;\n"
    "2 for a bad command line; 128+N when ended by signal N. --check: 0 when every\n"
    "case agrees, 1 when one differs.\n";

// Whether s reads like a corner "x,y" on its own.
int LooksLikeCorner(const char *s) { return strchr(s, ',') && !s[strspn(s, "0123456789.+-,")]; }

// getopt_long's codes for the options without a short form; the platform
// layer's options follow from Platform on.
enum {
    // Counting from 256 keeps these codes clear of the characters getopt_long also returns: 'h',
    // 'V', ':' and '?'. Platform has to stay last, since the i-th platform option gets the code
    // Platform + i and a code placed after it would collide.
    Choosing = 256, Seed, Polygon, Segmenting, Tracing, Explaining, Framing, Naming, Checking, Ruling, Reporting, Counting,
    Serving, Paging, Storing, Platform
};

// Takes --check-rule's value. Returns 0 when it is refused.
int RuleOption(const char *v) {
    // strcmp gives 0 on a match, so both calls are non-zero only when the value is neither word.
    if (strcmp(v, "textbook") && strcmp(v, "exact")) {
        say("--check-rule needs textbook or exact, not '%s' (see --help)", v);
        return 0;
    }
    // Only the two accepted words get this far, so a value that differs from "exact" must be
    // "textbook".
    rule = strcmp(v, "exact") ? RuleTextbook : RuleExact;
    return 1;
}

// Takes --check-report's value. Returns 0 when it is refused.
int ReportOption(const char *v) {
    if (strcmp(v, "text") && strcmp(v, "json")) {
        say("--check-report needs text or json, not '%s' (see --help)", v);
        return 0;
    }
    report = strcmp(v, "json") ? ReportText : ReportJson;
    return 1;
}

// Takes --algorithm's value. Returns 0 when it is refused.
int AlgorithmOption(const char *v) {
    if (const Algorithm *a = find_algorithm(v)) {
        algorithm = a;
        return 1;
    }
    say("--algorithm needs one of the names that --algorithm=list prints, not '%s' (see --help)", v);
    return 0;
}

// Reads --polygon's or a named case's corners into F, closed. Returns
// their number, or -1 with why a corner is refused in why.
int TakeCorners(const char *s, char *why, size_t size) {
    // The corners go to a local list first, so a refused value leaves F as it was. The limit of
    // Capacity - 1 keeps one entry of F free for the closing corner, which the callers add as F[n]
    // = F[0] when they set Nf; neither is done here.
    std::vector<Point> corners;
    if (!read_corners(s, Capacity - 1, getmaxx(), getmaxy(), corners, why, size)) return -1;
    int n = (int)corners.size();
    for (int i = 0; i < n; ++i) F[i] = corners[i];
    return n;
}

// Reads --segments' or a line clipper's named case's segments into S.
// Returns 0 with why they are refused in why.
int TakeSegments(const char *s, char *why, size_t size) {
    std::vector<Segment> segments;
    if (!read_segments(s, getmaxx(), getmaxy(), segments, why, size)) return 0;
    // A non-zero Ns is also how TakeCase and Options later tell that segments were given, so it is
    // set only after the reader has accepted the text.
    Ns = (int)segments.size();
    for (int i = 0; i < Ns; ++i) S[i] = segments[i];
    return 1;
}

// Takes --segments' value. Returns 0 when it is refused.
int SegmentsOption(const char *v) {
    char why[300];
    if (TakeSegments(v, why, sizeof why)) return 1;
    say("--segments %s (see --help)", why);
    return 0;
}

// Takes --check-cases's value. Returns 0 when it is refused.
int CountOption(const char *v) {
    // strspn finds the first character that is no digit: "12x" stops at the x and is refused, as
    // are signs and spaces, which strtoul alone would let through. The length counts leading
    // zeros, so "00200" is taken and "000200" is not. 0 and 65536 are both accepted.
    if (!*v || v[strspn(v, "0123456789")] || strlen(v) > 5 || strtoul(v, nullptr, 10) > 65536) {
        say("--check-cases needs a whole number from 0 to 65536, not '%s' (see --help)", v);
        return 0;
    }
    ncases = (int)strtoul(v, nullptr, 10);
    return 1;
}

// Takes --serve's value, or its default without one. Returns 0 when it is
// refused.
int ServeOption(const char *v) {
    if (!serve_built) {
        say("--serve is not built in (see --help)");
        return 0;
    }
#ifdef CLIPDEMO_SERVE
    Listen where;
    char why[300];
    // The parsed address is dropped here; Serve reads the same text again. Parsing it now makes a
    // bad address a command line error with status 2, before anything is started. A null v means
    // --serve stood alone and needs no reading.
    if (v && !read_listen(v, where, why, sizeof why)) {
        say("--serve %s (see --help)", why);
        return 0;
    }
#endif
    // An optional value is taken only when joined by "=", so "--serve 8080" leaves 8080 behind as
    // an unexpected argument.
    serving = v ? v : "127.0.0.1:8080";
    return 1;
}

// Takes the file of --serve-page or --serve-db into *file. Returns 0 when
// it is refused.
int FileOption(const char *option, const char *v, const char **file) {
    if (!*v) {
        say("%s needs a file (see --help)", option);
        return 0;
    }
    *file = v;
    // The pointer is kept, not the text: it points into argv, which lasts as long as the program.
    return 1;
}

// Takes --seed's value. Returns 0 when it is refused.
int SeedOption(const char *v) {
    // No length limit is needed: strtoul returns its largest value on overflow, which is above
    // 65535 and so refused. Leading zeros are therefore free here, unlike in CountOption.
    if (!*v || v[strspn(v, "0123456789")] || strtoul(v, nullptr, 10) > 65535) {
        say("--seed needs a whole number from 0 to 65535, not '%s' (see --help)", v);
        return 0;
    }
    seeded = 1;
    seed = strtoul(v, nullptr, 10);
    return 1;
}

// Takes --window's value, "X1,Y1,X2,Y2". Returns 0 when it is refused.
int WindowOption(const char *v) {
    long c[4];
    const char *s = v;
    for (int i = 0; i < 4; ++i) {
        // Leading zeros, however many, change no number.
        size_t zeros = strspn(s, "0"), digits = strspn(s, "0123456789");
        // Each of the first three numbers must end at a comma and the fourth at the end of the
        // text, so a missing or a fifth number is refused. At most five digits after the leading
        // zeros keep strtol from overflowing. In "0219,164,419,314" the first number has zeros 1
        // and digits 4, hence three that count; "000" has none and is a valid 0.
        if (!digits || digits - zeros > 5 || s[digits] != (i < 3 ? ',' : '\0')) {
            say("--window needs four whole numbers X1,Y1,X2,Y2, not '%s' (see --help)", v);
            return 0;
        }
        c[i] = strtol(s, nullptr, 10);
        // Steps over the number and its comma. After the fourth number s is past the terminator,
        // but the loop ends without reading it.
        s += digits + 1;
    }
    // Only upper limits are tested, as a text of digits cannot give a negative number. This has to
    // come before the narrowing to int16_t below, which a value such as 99999 would not fit.
    if (c[0] > getmaxx() || c[2] > getmaxx() || c[1] > getmaxy() || c[3] > getmaxy()) {
        say("--window=%s reaches outside the screen: X from 0 to %d, Y from 0 to %d (see --help)", v, getmaxx(),
            getmaxy());
        return 0;
    }
    // Equal sides are refused too. The smallest window, say X1 = 5 and X2 = 6, covers the two
    // pixel columns 5 and 6.
    if (c[2] <= c[0] || c[3] <= c[1]) {
        say("--window=%s needs X1 < X2 and Y1 < Y2: 2x2 pixels or more, from the top left corner to the bottom "
            "right (see --help)",
            v);
        return 0;
    }
    // Set only after all the tests, so a refused value changes neither windowed nor bounds.
    windowed = 1;
    for (int i = 0; i < 4; ++i) bounds[i] = (int16_t)c[i];
    return 1;
}

// Takes --polygon's value; next is the argument after it, if any. Returns 0
// when it is refused.
int PolygonOption(const char *v, const char *next) {
    char why[200];
    int n = TakeCorners(v, why, sizeof why);
    if (n < 0) {
        say("--polygon %s (see --help)", why);
        return 0;
    }
    // Catches corners left unquoted: the shell splits --polygon=10,10 20,10 30,10 into three
    // arguments, so v is "10,10" and next is "20,10". Without this test the user would only hear
    // of too few corners.
    if (n < 3 && next && LooksLikeCorner(next)) {
        say("--polygon has %d corner%s and \"%s\" follows as another argument: quote the corners, as in "
            "--polygon=\"X,Y X,Y X,Y\" (see --help)",
            n, n == 1 ? "" : "s", next);
        return 0;
    }
    if (n < 3) {
        say("--polygon has %d corner%s; it needs 3 to 99 (see --help)", n, n == 1 ? "" : "s");
        return 0;
    }
    // Closes the list. Nf counts the repeated corner: a triangle has n = 3, F[3] equal to F[0] and
    // Nf = 4.
    F[n] = F[0];
    Nf = n + 1;
    return 1;
}

// The algorithm's named case of this name, or null, said on stderr.
const NamedCase *CaseNamed(const char *v) {
    // Searches the chosen algorithm's cases only, so it gives the right answer only once the whole
    // command line has been scanned.
    for (int i = 0; i < algorithm->ncases; ++i)
        if (!strcmp(v, algorithm->cases[i].name)) return &algorithm->cases[i];
    say("--case needs one of the names that --case=list prints, not '%s' (see --help)", v);
    return nullptr;
}


// Takes the named case: its corners into F and, unless --window gave one, its
// window. Returns 0 when --polygon gave corners too.
int TakeCase(const NamedCase &e) {
    // At this point Nf or Ns is non-zero only through --polygon or --segments. The test has to
    // precede the reading below, which overwrites F or S.
    if (Nf || Ns) {
        say("--case=%s and --%s both give %s: choose one (see --help)", e.name, Nf ? "polygon" : "segments",
            Nf ? "a polygon" : "segments");
        return 0;
    }
    char why[200];
    // A fault of the table's own, which the tests run into.
    if (algorithm->clips == ClipsSegments) {
        // TakeSegments sets Ns itself, whereas after TakeCorners the list must still be closed and
        // Nf set, as the other branch does.
        if (!TakeSegments(e.given, why, sizeof why)) {
            say("--case=%s: %s", e.name, why);
            return 0;
        }
    } else {
        int n = TakeCorners(e.given, why, sizeof why);
        if (n < 0) {
            say("--case=%s: %s", e.name, why);
            return 0;
        }
        F[n] = F[0];
        Nf = n + 1;
    }
    // Options calls this after the scan, so a --window on either side of --case on the command
    // line wins over the case's own window.
    if (!windowed) {
        windowed = 1;
        const int16_t sides[4] = {e.window.left, e.window.top, e.window.right, e.window.bottom};
        for (int i = 0; i < 4; ++i) bounds[i] = sides[i];
    }
    return 1;
}

// The long options that arg ("--t", "--t=5") abbreviates, in alphabetical
// order and separated by commas, when there are two or more; else "".
std::string Candidates(const char *arg, const std::vector<option> &options) {
    // The name runs from after the two dashes to any "=": for "--t=5" n is 1, and every option
    // whose name starts with t matches.
    size_t n = strcspn(arg + 2, "=");
    std::vector<std::string> names;
    // The list's last entry is the zeroed terminator, whose null name must not reach strncmp.
    for (const option &o : options)
        if (o.name && !strncmp(o.name, arg + 2, n)) names.push_back(std::string("--") + o.name);
    // One match or none is no ambiguity; the empty text sends the caller on to its other messages.
    if (names.size() < 2) return "";
    std::sort(names.begin(), names.end());
    std::string list = names[0];
    for (size_t i = 1; i < names.size(); ++i) list += ", " + names[i];
    return list;
}

}  // namespace

std::string CaseList(void) {
    std::string list;
    for (int i = 0; i < algorithm->ncases; ++i) {
        char line[200];
        // Names are padded to 16 columns, and a longer one pushes its description right. The whole
        // line has to fit in 199 bytes, as snprintf would cut the rest and the newline with it.
        snprintf(line, sizeof line, "%-16s %s\n", algorithm->cases[i].name, algorithm->cases[i].about);
        list += line;
    }
    return list;
}

// Returns -1 to run the demonstration, else the exit status.
int Options(int argc, char **argv) {
    // A vector, since the platform layer's options are added at run time. The null flag in each
    // entry makes getopt_long return the entry's code instead of storing it.
    std::vector<option> options = {
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},
        {"algorithm", required_argument, nullptr, Choosing},
        {"seed", required_argument, nullptr, Seed},
        {"polygon", required_argument, nullptr, Polygon},
        {"segments", required_argument, nullptr, Segmenting},
        {"trace", no_argument, nullptr, Tracing},
        {"explain", optional_argument, nullptr, Explaining},
        {"window", required_argument, nullptr, Framing},
        {"case", required_argument, nullptr, Naming},
        {"check", required_argument, nullptr, Checking},
        {"check-rule", required_argument, nullptr, Ruling},
        {"check-report", required_argument, nullptr, Reporting},
        {"check-cases", required_argument, nullptr, Counting},
        {"serve", optional_argument, nullptr, Serving},
        {"serve-page", required_argument, nullptr, Paging},
        {"serve-db", required_argument, nullptr, Storing},
    };
    // The names end at a null pointer. Each of these options requires a value, and its place i is
    // recovered from the code in the default case below.
    for (int i = 0; platform_options[i]; ++i)
        options.push_back({platform_options[i], required_argument, nullptr, Platform + i});
    // getopt_long finds the end of the list by an entry of zeros.
    options.push_back({});
    // The option whose getopt_long code is c.
    auto name = [&](int c) {
        for (const option &o : options)
            if (o.name && o.val == c) return o.name;
        return "";
    };

    // "+": the options end at the first argument that is none; ":": a
    // missing value is told apart from an unknown option. getopt_long says
    // nothing itself, and optind 0 starts a fresh scan.
    opterr = 0;
    optind = 0;
    // These record that an option was given, which the values cannot show: --check-rule=textbook
    // leaves rule at its default, yet is still refused without --check.
    int ruled = 0, reported = 0, counted = 0;
    // Options take effect in order and the first refusal ends the scan, so a bad option before
    // --help is reported and one after it is never seen.
    for (int c; (c = getopt_long(argc, argv, "+:hV", options.data(), nullptr)) != -1;) {
        switch (c) {
        case 'h':
            printf("%s%s%s", Usage().c_str(), platform_usage(), usage_end);
            EndUnlessWritten();
            return 0;
        case 'V':
            printf("clipdemo " CLIPDEMO_VERSION " (%s)\nbuilt in: %s%s%s\n", Arithmetic, platform_features(),
                   check_built ? " check" : "", serve_built ? " serve" : "");
            EndUnlessWritten();
            return 0;
        case Choosing:
            if (!strcmp(optarg, "list")) {
                fputs(algorithm_list().c_str(), stdout);
                EndUnlessWritten();
                return 0;
            }
            if (!AlgorithmOption(optarg)) return 2;
            break;
        case Seed:
            if (!SeedOption(optarg)) return 2;
            break;
        case Polygon:
            // optind already points past the value, so argv[optind] is the next argument, if there
            // is one.
            if (!PolygonOption(optarg, optind < argc ? argv[optind] : nullptr)) return 2;
            break;
        case Segmenting:
            if (!SegmentsOption(optarg)) return 2;
            break;
        case Tracing:
            trace = 1;
            break;
        case Framing:
            if (!WindowOption(optarg)) return 2;
            break;
        case Naming:
            // Only remembered here and looked up after the scan; a later --case replaces an
            // earlier one.
            named = optarg;
            break;
        case Checking:
            if (!check_built) {
                say("--check is not built in: a web page cannot run a program (see --help)");
                return 2;
            }
            if (!*optarg) {
                say("--check needs a command that runs your clipper (see --help)");
                return 2;
            }
            checking = optarg;
            break;
        case Ruling:
            if (!RuleOption(optarg)) return 2;
            ruled = 1;
            break;
        case Reporting:
            if (!ReportOption(optarg)) return 2;
            reported = 1;
            break;
        case Counting:
            if (!CountOption(optarg)) return 2;
            counted = 1;
            break;
        case Serving:
            if (!ServeOption(optarg)) return 2;
            break;
        case Paging:
            if (!FileOption("--serve-page", optarg, &serve_page)) return 2;
            break;
        case Storing:
            if (!FileOption("--serve-db", optarg, &serve_db)) return 2;
            break;
        case Explaining:
            if (optarg && strcmp(optarg, "why")) {
                say("option '--explain' takes no value but why (see --help)");
                return 2;
            }
            if (optarg) explain_why = 1;
            // Explaining includes tracing. A plain --explain after --explain=why does not clear
            // explain_why.
            trace = explaining = 1;
            break;
        case ':':
            // optopt holds the code of the option that lacks its value, which name turns back into
            // the long name.
            say("option '--%s' needs a value (see --help)", name(optopt));
            return 2;
        case '?': {
            const char *arg = argv[optind - 1];
            // optopt tells the causes apart. It is 0 for a long option that is unknown or
            // ambiguous, and Candidates separates those two. For a long option given a value it
            // does not take, such as --trace=1, it is that option's code, which name finds. For an
            // unknown short option such as -x it is the character, for which name returns an empty
            // text.
            std::string candidates = optopt ? "" : Candidates(arg, options);
            if (!candidates.empty())
                say("%.*s is ambiguous: %s (see --help)", (int)strcspn(arg, "="), arg, candidates.c_str());
            else if (!optopt)
                say("unknown option '%s' (see --help)", arg);
            else if (*name(optopt))
                say("option '--%s' takes no value (see --help)", name(optopt));
            else
                say("unknown option '-%c' (see --help)", optopt);
            return 2;
        }
        default:
            // Only platform options may arrive here: a code of this file without a case of its own
            // would give an index below 0. A result of -2 ends with status 1, any other negative
            // one with status 2, and the rest let the scan go on.
            if (int taken = platform_option(platform_options[c - Platform], optarg); taken < 0)
                return taken == -2 ? 1 : 2;
        }
    }
    if (optind < argc) {
        say("unexpected argument '%s': clipdemo takes options only (see --help)", argv[optind]);
        return 2;
    }
    // The cases are the algorithm's, which --algorithm may choose after --case.
    if (named && !strcmp(named, "list")) {
        fputs(CaseList().c_str(), stdout);
        EndUnlessWritten();
        return 0;
    }
    // What is given is for the algorithm chosen.
    if (Nf && algorithm->clips == ClipsSegments) {
        say("--polygon is for a polygon clipper: %s clips segments, which --segments gives (see --help)",
            algorithm->name);
        return 2;
    }
    if (Ns && algorithm->clips == ClipsPolygon) {
        say("--segments is for a line clipper: %s clips a polygon, which --polygon gives (see --help)",
            algorithm->name);
        return 2;
    }
    const NamedCase *example = named ? CaseNamed(named) : nullptr;
    if (named && (!example || !TakeCase(*example))) return 2;
    // Placed after TakeCase so that it covers a named case's polygon as well as --polygon's; named
    // tells the message which of them it was.
    if (Nf && algorithm->simple && crosses_itself(F, Nf)) {
        say("%s%s crosses or touches itself: %s needs a simple polygon (see --help)", named ? "--case=" : "--polygon",
            named ? named : "", algorithm->name);
        return 2;
    }
    if ((serve_page || serve_db) && !serving) {
        say("%s is for --serve (see --help)", serve_page ? "--serve-page" : "--serve-db");
        return 2;
    }
    if (serving && checking) {
        say("--serve and --check each take the place of the demonstration: choose one (see --help)");
        return 2;
    }
    // When several of the three were given, only the first in the order rule, report, cases is
    // named.
    if ((ruled || reported || counted) && !checking) {
        say("%s is for --check (see --help)", ruled ? "--check-rule" : reported ? "--check-report" : "--check-cases");
        return 2;
    }
    // Also reached with --serve or --check, which have only set serving or checking so far. -1
    // cannot be mistaken for one of the exit statuses 0, 1 and 2 returned above.
    return -1;
}

}  // namespace clipdemo
