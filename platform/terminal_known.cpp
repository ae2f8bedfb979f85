// The program's own table of terminals, by the names their environment
// gives them.
#include "terminal_known.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "terminal_mode.h"

namespace {

// The value of the variable, "" when unset.
std::string variable(const char *const *environment, const char *name) {
    // Looks for NAME followed at once by '=', so asking for TERM passes over TERM_PROGRAM=...
    // though its first four characters match. The first match wins.
    size_t n = strlen(name);
    for (const char *const *e = environment; e && *e; ++e)
        if (!strncmp(*e, name, n) && (*e)[n] == '=') return *e + n + 1;
    // A variable set to nothing reads the same as an unset one, so callers test only for an empty
    // value.
    return "";
}

bool is(const std::string &value, const char *name) { return !strcasecmp(value.c_str(), name); }

}  // namespace

// Graphics and colours are decided apart, each by its own chain of tests where the first match
// wins, so the order of the branches matters.
KnownTerminal terminal_known(const char *const *environment) {
    std::string term = variable(environment, "TERM"), program = variable(environment, "TERM_PROGRAM");
    bool iterm2 = is(program, "iTerm.app") || is(variable(environment, "LC_TERMINAL"), "iTerm2");
    // Konsole has sixel from 22.04 on.
    long konsole = strtol(variable(environment, "KONSOLE_VERSION").c_str(), nullptr, 10);

    // What a name that matches no test below ends up with.
    KnownTerminal k = {SYMBOLS, COLOURS_256};
    if (iterm2)
        k.graphics = ITERM2;
    else if (term == "xterm-kitty")
        k.graphics = KITTY;
    else if (!term.compare(0, 4, "foot") || term == "mlterm" || term == "yaft" || term == "yaft-256color" ||
             is(program, "WezTerm") || is(variable(environment, "TERMINAL_NAME"), "contour") || konsole >= 220370)
        k.graphics = SIXEL;

    // The colours, the first that fits: screen passes on no 24-bit colour, but tmux under its name does.
    bool screen = !term.compare(0, 6, "screen");
    const std::string colorterm = variable(environment, "COLORTERM");
    // These names and screen come before COLORTERM is looked at, so it can't raise them:
    // TERM=screen-256color with COLORTERM=truecolor and no TMUX stays at COLOURS_256. The match is
    // exact, which leaves rxvt-unicode-256color to its own branch further down.
    if (term == "linux" || term == "rxvt-unicode" || term == "fbterm")
        k.colours = COLOURS_16;
    else if (screen)
        k.colours = variable(environment, "TMUX").empty() ? COLOURS_256 : TRUECOLOR;
    else if (term == "rxvt-unicode-256color" || term == "mlterm" || term == "yaft" || term == "yaft-256color" ||
             is(program, "Apple_Terminal"))
        k.colours = COLOURS_256;
    else if (iterm2 || term == "xterm-256color" || term == "xterm-kitty" || term == "st-256color" ||
             term == "xterm-direct" || term == "xterm-direct2" || term == "xterm-direct16" ||
             term == "xterm-direct256" || !variable(environment, "VTE_VERSION").empty() ||
             is(colorterm, "truecolor") || is(colorterm, "gnome-terminal") || is(colorterm, "xfce-terminal"))
        k.colours = TRUECOLOR;
    return k;
}
