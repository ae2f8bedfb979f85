// The terminal display's mode as a table: what the terminal answered, what
// terminfo, the program's table of terminals and the environment say, and
// --terminal, to the graphics and colours; no terminal is needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/terminal_mode.h"

namespace {

// A terminal of 80 x 24 cells that says no pixel size, answers nothing and
// is unknown to terminfo and to the program's table.
TerminalFacts unknown() {
    TerminalFacts f = {};
    f.size = {80, 24, 0, 0};
    f.terminfo_colours = -1;
    f.known = {SYMBOLS, COLOURS_256};
    return f;
}

TEST(TerminalMode, GraphicsFromTheAnswersThenTheName) {
    struct Case {
        const char *what;
        void (*set)(TerminalFacts &);
        int graphics;
    } cases[] = {
        {"answers nothing", [](TerminalFacts &) {}, SYMBOLS},
        {"plain attributes", [](TerminalFacts &f) { f.answers.attributes = true; }, SYMBOLS},
        {"sixel attribute", [](TerminalFacts &f) { f.answers.attributes = f.answers.sixel = true; }, SIXEL},
        {"kitty query answered, sixel too",
         [](TerminalFacts &f) { f.answers.attributes = f.answers.sixel = f.answers.kitty = true; }, KITTY},
        {"iTerm2 by its version, with sixel",
         [](TerminalFacts &f) {
             f.answers.attributes = f.answers.sixel = true;
             snprintf(f.answers.version, sizeof f.answers.version, "iTerm2 3.4.19");
         },
         ITERM2},
        {"iTerm2 by its name, with sixel",
         [](TerminalFacts &f) {
             f.answers.attributes = f.answers.sixel = true;
             f.known.graphics = ITERM2;
         },
         ITERM2},
        {"silent, kitty by its name", [](TerminalFacts &f) { f.known.graphics = KITTY; }, KITTY},
        {"silent, sixel by its name", [](TerminalFacts &f) { f.known.graphics = SIXEL; }, SIXEL},
        {"answered: its name does not count",
         [](TerminalFacts &f) {
             f.answers.attributes = true;
             f.known.graphics = KITTY;
         },
         SYMBOLS},
    };
    for (const Case &c : cases) {
        TerminalFacts f = unknown();
        f.size = {80, 24, 800, 480};  // cells of 10 x 20 pixels
        c.set(f);
        EXPECT_EQ(c.graphics, terminal_mode(f, {}).graphics) << c.what;
        // Without a cell size in pixels images give way to symbols, unless named.
        f.size = {80, 24, 0, 0};
        EXPECT_EQ(SYMBOLS, terminal_mode(f, {}).graphics) << c.what << ", no cell size";
        EXPECT_EQ(c.graphics, terminal_mode(f, {c.graphics, MODE_AUTO}).graphics) << c.what << ", named";
    }
}

TEST(TerminalMode, ColoursFromTheEnvironmentTerminfoAndTheName) {
    struct Case {
        const char *what;
        const char *colorterm;
        bool direct_answer, in_terminfo;
        int terminfo_colours;
        int known_colours;
        int colours;
    } cases[] = {
        {"COLORTERM=truecolor", "truecolor", false, true, 8, COLOURS_16, TRUECOLOR},
        {"COLORTERM=24bit", "24bit", false, true, 8, COLOURS_16, TRUECOLOR},
        {"COLORTERM=yes", "yes", false, true, 8, TRUECOLOR, COLOURS_16},
        {"a 24-bit colour kept", nullptr, true, true, -1, COLOURS_16, TRUECOLOR},
        {"terminfo: 16777216", nullptr, false, true, 1 << 24, COLOURS_16, TRUECOLOR},
        {"terminfo: 256", nullptr, false, true, 256, COLOURS_16, COLOURS_256},
        {"terminfo: 88", nullptr, false, true, 88, TRUECOLOR, COLOURS_16},
        {"terminfo: 8", nullptr, false, true, 8, TRUECOLOR, COLOURS_16},
        {"terminfo: none (vt100)", nullptr, false, true, -1, TRUECOLOR, MONO},
        {"not in terminfo, by its name: 24-bit", nullptr, false, false, -1, TRUECOLOR, TRUECOLOR},
        {"not in terminfo, by its name: 256", nullptr, false, false, -1, COLOURS_256, COLOURS_256},
        {"not in terminfo, by its name: 16", nullptr, false, false, -1, COLOURS_16, COLOURS_16},
    };
    for (const Case &c : cases) {
        TerminalFacts f = unknown();
        f.colorterm = c.colorterm;
        f.answers.direct_colour = c.direct_answer;
        f.in_terminfo = c.in_terminfo;
        f.terminfo_colours = c.terminfo_colours;
        f.known.colours = c.known_colours;
        EXPECT_EQ(c.colours, terminal_mode(f, {}).colours) << c.what;
        EXPECT_EQ(MONO, terminal_mode(f, {MODE_AUTO, MONO}).colours) << c.what << ", named";
    }
}

// The program's table of terminals: the graphics and colours it gives the
// names that terminals' environments hold. The cases are what libchafa
// 1.12's terminal database, which the table took the place of, gave the
// same environments, but where the table says otherwise, with its reason.
KnownTerminal Known(std::vector<const char *> environment) {
    environment.push_back(nullptr);
    return terminal_known(environment.data());
}

TEST(TerminalKnown, GraphicsByName) {
    struct Case {
        std::vector<const char *> environment;
        int graphics;
    } cases[] = {
        {{}, SYMBOLS},
        {{"TERM=xterm-256color"}, SYMBOLS},
        {{"TERM=xterm-kitty"}, KITTY},
        {{"TERM=foot"}, SIXEL},
        {{"TERM=foot-direct"}, SIXEL},
        {{"TERM=mlterm"}, SIXEL},
        {{"TERM=yaft-256color"}, SIXEL},
        {{"TERM=xterm", "TERM_PROGRAM=WezTerm"}, SIXEL},
        {{"TERM=xterm", "TERMINAL_NAME=contour"}, SIXEL},
        // Konsole has sixel from 22.04 (220370) on.
        {{"TERM=xterm-256color", "KONSOLE_VERSION=220370"}, SIXEL},
        {{"TERM=xterm-256color", "KONSOLE_VERSION=220369"}, SYMBOLS},
        {{"TERM=xterm-256color", "KONSOLE_VERSION=abc"}, SYMBOLS},
        {{"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app"}, ITERM2},
        {{"TERM=xterm", "LC_TERMINAL=iterm2"}, ITERM2},
        // iTerm2 by its own variables, whatever TERM says.
        {{"TERM=xterm-kitty", "TERM_PROGRAM=iTerm.app"}, ITERM2},
        // A variable is matched by its whole name.
        {{"TERMX=xterm-kitty", "XTERM=xterm-kitty"}, SYMBOLS},
    };
    for (const Case &c : cases) {
        std::string what;
        for (const char *e : c.environment) what += std::string(e) + " ";
        EXPECT_EQ(c.graphics, Known(c.environment).graphics) << what;
    }
}

TEST(TerminalKnown, ColoursByName) {
    struct Case {
        std::vector<const char *> environment;
        int colours;
    } cases[] = {
        {{}, COLOURS_256},
        {{"TERM=xterm"}, COLOURS_256},
        {{"TERM=xterm-256color"}, TRUECOLOR},
        {{"TERM=xterm-direct16"}, TRUECOLOR},
        {{"TERM=xterm-kitty"}, TRUECOLOR},
        {{"TERM=st-256color"}, TRUECOLOR},
        {{"TERM=xterm", "VTE_VERSION=7000"}, TRUECOLOR},
        {{"TERM=xterm", "VTE_VERSION="}, COLOURS_256},
        {{"TERM=xterm", "COLORTERM=gnome-terminal"}, TRUECOLOR},
        {{"TERM=xterm", "LC_TERMINAL=iTerm2"}, TRUECOLOR},
        {{"TERM=xterm-256color", "TERM_PROGRAM=Apple_Terminal"}, COLOURS_256},
        {{"TERM=rxvt-unicode-256color"}, COLOURS_256},
        {{"TERM=mlterm", "COLORTERM=truecolor"}, COLOURS_256},
        {{"TERM=rxvt-unicode"}, COLOURS_16},
        {{"TERM=linux", "COLORTERM=truecolor"}, COLOURS_16},
        {{"TERM=linux", "VTE_VERSION=7000"}, COLOURS_16},
        // screen passes on no 24-bit colour; tmux, which also calls itself screen, does.
        {{"TERM=screen.xterm-256color"}, COLOURS_256},
        {{"TERM=screen", "VTE_VERSION=7000"}, COLOURS_256},
        {{"TERM=screen-256color", "TMUX=/tmp/tmux-0/default,1,0"}, TRUECOLOR},
        // fbterm's 256 colours take sequences of its own, which the display
        // does not send (chafa's database said 256).
        {{"TERM=fbterm"}, COLOURS_16},
    };
    for (const Case &c : cases) {
        std::string what;
        for (const char *e : c.environment) what += std::string(e) + " ";
        EXPECT_EQ(c.colours, Known(c.environment).colours) << what;
    }
}

// The cell size: the terminal's size in pixels first, then the cell size it
// answered, then its text area's; cells larger than the largest picture are
// not believed.
TEST(TerminalMode, CellSize) {
    struct Case {
        TerminalSize size;
        int cell_w, cell_h, area_w, area_h;
        int w, h;
    } cases[] = {
        {{80, 24, 800, 480}, 9, 18, 0, 0, 10, 20},
        {{80, 24, 0, 0}, 9, 18, 639, 396, 9, 18},
        {{80, 24, 0, 0}, 0, 0, 800, 456, 10, 19},
        {{80, 24, 0, 0}, 9, 0, 800, 456, 10, 19},
        {{80, 24, 0, 0}, 0, 0, 0, 0, 0, 0},
        {{1, 1, 2561, 20}, 0, 0, 0, 0, 0, 0},
        {{80, 24, 0, 0}, 10, 1921, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        TerminalFacts f = unknown();
        f.size = c.size;
        f.answers.cell_w = c.cell_w, f.answers.cell_h = c.cell_h, f.answers.area_w = c.area_w, f.answers.area_h = c.area_h;
        TerminalMode m = terminal_mode(f, {});
        int w, h;
        cell_size(c.size, m, w, h);
        EXPECT_EQ(c.w, w) << c.size.xpixel << " " << c.cell_w << " " << c.area_w;
        EXPECT_EQ(c.h, h) << c.size.ypixel << " " << c.cell_h << " " << c.area_h;
    }
}

TEST(TerminalMode, ChoiceTakesTheWordsOfTerminal) {
    struct Case {
        const char *value;
        int graphics, colours;
    } cases[] = {
        {"auto", MODE_AUTO, MODE_AUTO},       {"sixel", SIXEL, MODE_AUTO},
        {"256", MODE_AUTO, COLOURS_256},      {"symbols,mono", SYMBOLS, MONO},
        {"truecolor,kitty", KITTY, TRUECOLOR}, {"auto,16", MODE_AUTO, COLOURS_16},
    };
    for (const Case &c : cases) {
        TerminalChoice choice = {SIXEL, MONO};
        ASSERT_EQ(1, terminal_choice(c.value, choice)) << c.value;
        EXPECT_EQ(c.graphics, choice.graphics) << c.value;
        EXPECT_EQ(c.colours, choice.colours) << c.value;
    }
    TerminalChoice choice = {KITTY, COLOURS_16};
    EXPECT_EQ(-1, terminal_choice("sixel,kitty", choice));
    EXPECT_EQ(KITTY, choice.graphics) << "a refused value changes nothing";
    EXPECT_EQ(COLOURS_16, choice.colours);
}

// tmux and screen show the kitty question as the pane's title: their panes
// are known by their variables or by TERM.
TEST(TerminalMode, MultiplexersAreKnownByTheirVariablesOrTerm) {
    struct Case {
        const char *tmux, *sty, *term;
        bool multiplexed;
    } cases[] = {
        {"/tmp/tmux-0/default,123,0", nullptr, "xterm-256color", true},
        {nullptr, "1234.pts-0.host", "xterm", true},
        {nullptr, nullptr, "screen.xterm-256color", true},
        {nullptr, nullptr, "screen", true},
        {nullptr, nullptr, "tmux-256color", true},
        {"", "", "xterm-kitty", false},  // set but empty: not in one
        {nullptr, nullptr, "xterm-256color", false},
        {nullptr, nullptr, nullptr, false},
        {nullptr, nullptr, "xscreen", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.multiplexed, terminal_multiplexed(c.tmux, c.sty, c.term)) << (c.term ? c.term : "(no TERM)");
}

}  // namespace
