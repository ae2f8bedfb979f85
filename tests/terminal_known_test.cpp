// The program's table of terminals: the graphics and colours it gives the
// names that terminals' environments hold. The cases are what libchafa
// 1.12's terminal database, which the table took the place of, gave the
// same environments, but where the table says otherwise, with its reason.
#include <gtest/gtest.h>

#include <vector>

#include "platform/terminal_known.h"
#include "platform/terminal_mode.h"

namespace {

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

}  // namespace
