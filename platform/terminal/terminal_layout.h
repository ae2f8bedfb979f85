// Where the terminal display puts things, in cells: the picture as large as
// the terminal and the picture's cap allow, the title row above it and the
// message row below, and each text's place on its row. Pure.
#pragma once

#include <vector>

#include "../screen/screen.h"
#include "terminal_mode.h"

struct Layout {
    int cols, rows;
    int left, top, width, height;  // the picture; height 0 when it has no room
    int cell_w, cell_h;            // pixels of a cell; 2 x 2 blocks in symbols
    int title_row, message_row;    // -1 when there is no room
    bool operator==(const Layout &) const = default;
};

// Images take cells of these pixels when --terminal names them and the
// terminal does not say its cell size.
enum { GUESSED_CELL_W = 10, GUESSED_CELL_H = 20 };

Layout terminal_layout(const TerminalSize &size, const TerminalMode &mode);

// A text of the screen and the colour behind it there.
struct RowText {
    ScreenText text;
    int bg;
};

// A cell of a text row.
struct TextCell {
    char c;      // 0 for the ellipsis
    int fg, bg;  // palette indices; -1 for the terminal's own
};

// A text row: the texts on the upper or lower half of the screen, placed as
// on the screen across the picture's width, which takes the colour behind
// the first of them. A text wider than the terminal ends in an ellipsis, or
// in three dots where it is not UTF-8; bytes other than printable ASCII are
// shown as '?'. l.cols cells.
std::vector<TextCell> text_cells(const Layout &l, const std::vector<RowText> &texts, bool upper, bool utf8);
