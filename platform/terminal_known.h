// What the program knows of terminals by the names their environment gives
// them (TERM, TERM_PROGRAM and a few variables of their own): the graphics
// to try when a terminal answers nothing, iTerm2 whatever it answers, and
// the colours of one that terminfo does not know. Pure: a table.
#pragma once

struct KnownTerminal {
    int graphics;  // SYMBOLS, SIXEL, KITTY or ITERM2 (terminal_mode.h)
    int colours;   // TRUECOLOR, COLOURS_256 or COLOURS_16
};

// From an environment of "NAME=VALUE" strings, null-ended, as environ.
KnownTerminal terminal_known(const char *const *environment);
