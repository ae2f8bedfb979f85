// The terminal display's mode: how it draws the picture and in which colours
// its characters are, from the words of --terminal and what the terminal and
// its environment say of it. Pure: the display gathers what is said.
#pragma once

#include "terminal_input.h"

enum { MODE_AUTO = -1 };  // found out rather than named by --terminal
enum Graphics { SYMBOLS, SIXEL, KITTY, ITERM2 };
enum Colours { TRUECOLOR, COLOURS_256, COLOURS_16, MONO };

// What --terminal named: a graphics, a colours, or MODE_AUTO for either.
struct TerminalChoice {
    int graphics = MODE_AUTO, colours = MODE_AUTO;
};

// Takes the value of --terminal: words split by commas, at most one of
// graphics and one of colours. Returns 1, or -1 when it is refused (said on
// stderr), leaving choice as it was.
int terminal_choice(const char *value, TerminalChoice &choice);

// The terminal's size in cells (at least 1 each way) and in pixels (0 when
// it does not say).
struct TerminalSize {
    int cols, rows, xpixel, ypixel;
};

// What the program knows of a terminal by the names its environment gives it
// (TERM, TERM_PROGRAM and a few variables of terminals' own): the graphics to
// try when it answers nothing, iTerm2 whatever it answers, and the colours
// of one that terminfo does not know.
struct KnownTerminal {
    int graphics;  // SYMBOLS, SIXEL, KITTY or ITERM2
    int colours;   // TRUECOLOR, COLOURS_256 or COLOURS_16
};
// From an environment of "NAME=VALUE" strings, null-ended, as environ.
KnownTerminal terminal_known(const char *const *environment);

// Everything the mode is decided on.
struct TerminalFacts {
    TerminalAnswers answers;  // all zero when the terminal was not asked
    TerminalSize size;        // at the start
    const char *colorterm;    // COLORTERM, null when unset
    bool in_terminfo;         // terminfo has TERM
    int terminfo_colours;     // its colours; negative when it says none
    KnownTerminal known;      // what the program knows of the terminal its environment names
    bool utf8;  // the locale's characters are UTF-8
};

struct TerminalMode {
    int graphics, colours;
    int asked_cell_w, asked_cell_h;  // the cell size the terminal answered, 0 when it did not
    int sixel_max_w, sixel_max_h;    // the largest sixel image it takes, 0 when it did not say
    bool utf8;
};

// The mode: what choice names, the rest found out. Images need the cell size
// in pixels; without it the picture is drawn in symbols, unless choice names
// the graphics.
TerminalMode terminal_mode(const TerminalFacts &facts, TerminalChoice choice);

// The cell size in pixels at this terminal size: as the size says it, else
// as the terminal answered; 0 x 0 when neither says, or says cells larger
// than the largest picture.
void cell_size(const TerminalSize &size, const TerminalMode &mode, int &w, int &h);

// Whether the terminal is a multiplexer's pane, tmux's or GNU screen's, by
// their variables (TMUX, STY) or TERM (screen*, tmux*), each null when
// unset: they take the kitty graphics question for the pane's title, so it
// is not asked there.
bool terminal_multiplexed(const char *tmux, const char *sty, const char *term);
