// The terminal display's layout as a table: the picture, the title row and
// the message row for a terminal's size, cells and mode, and the texts on
// their rows; no terminal is needed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/terminal/terminal_layout.h"
#include "platform/terminal/terminal_picture.h"

namespace {

TerminalMode mode_of(int graphics, int sixel_max_w = 0, int sixel_max_h = 0) {
    TerminalMode m = {};
    m.graphics = graphics;
    m.sixel_max_w = sixel_max_w, m.sixel_max_h = sixel_max_h;
    return m;
}

TEST(TerminalLayout, PlacesThePictureBetweenItsTextRows) {
    struct Case {
        TerminalSize size;
        TerminalMode mode;
        Layout expected;  // cols, rows, left, top, width, height, cell_w, cell_h, title_row, message_row
    } cases[] = {
        // Cells twice as high as wide: the width limits, or the height does.
        {{80, 24, 0, 0}, mode_of(SYMBOLS), {80, 24, 10, 1, 59, 22, 2, 2, 0, 23}},
        {{80, 60, 0, 0}, mode_of(SYMBOLS), {80, 60, 0, 15, 80, 30, 2, 2, 14, 45}},
        // Sixels keep a row free below the message row.
        {{80, 24, 800, 480}, mode_of(SIXEL), {80, 24, 12, 1, 56, 21, 10, 20, 0, 22}},
        {{80, 24, 800, 480}, mode_of(KITTY), {80, 24, 10, 1, 59, 22, 10, 20, 0, 23}},
        // Square cells, and a picture mode named without a cell size: 10 x 20.
        {{100, 40, 1000, 400}, mode_of(ITERM2), {100, 40, 24, 1, 51, 38, 10, 10, 0, 39}},
        {{80, 24, 0, 0}, mode_of(KITTY), {80, 24, 10, 1, 59, 22, 10, 20, 0, 23}},
        // At most four times the screen each way, and no more than the terminal's sixels.
        {{300, 100, 3000, 2000}, mode_of(KITTY), {300, 100, 22, 2, 255, 96, 10, 20, 1, 98}},
        {{80, 24, 800, 480}, mode_of(SIXEL, 400, 300), {80, 24, 20, 4, 40, 15, 10, 20, 3, 19}},
        // No room for the picture: the message alone, or nothing.
        {{80, 2, 0, 0}, mode_of(SYMBOLS), {80, 2, 0, 0, 0, 0, 2, 2, 0, 1}},
        {{80, 3, 0, 0}, mode_of(SIXEL), {80, 3, 0, 0, 0, 0, 10, 20, 0, 1}},
        {{80, 1, 0, 0}, mode_of(SYMBOLS), {80, 1, 0, 0, 0, 0, 2, 2, 0, -1}},
        // A terminal one cell wide still gets a picture of one cell.
        {{1, 24, 0, 0}, mode_of(SYMBOLS), {1, 24, 0, 11, 1, 1, 2, 2, 10, 12}},
    };
    for (const Case &c : cases) {
        Layout l = terminal_layout(c.size, c.mode);
        const Layout &e = c.expected;
        char what[96];
        snprintf(what, sizeof what, "%dx%d cells, %dx%d pixels, graphics %d", c.size.cols, c.size.rows, c.size.xpixel,
                 c.size.ypixel, c.mode.graphics);
        EXPECT_EQ(e, l) << what << ": got left " << l.left << " top " << l.top << " " << l.width << "x" << l.height
                        << " cells " << l.cell_w << "x" << l.cell_h << " rows " << l.title_row << "," << l.message_row;
    }
}

// Over many sizes: the picture lies in the terminal with its text rows right
// above and below, centred, no larger than the cap, in the screen's
// proportions as near as whole cells come.
TEST(TerminalLayout, ThePictureAlwaysFits) {
    for (int graphics : {SYMBOLS, SIXEL, KITTY})
        for (int cols = 1; cols <= 400; cols += 13)
            for (int rows = 4; rows <= 150; rows += 7) {
                TerminalSize size = {cols, rows, cols * 9, rows * 18};
                Layout l = terminal_layout(size, mode_of(graphics));
                SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows) + " graphics " + std::to_string(graphics));
                ASSERT_GE(l.width, 1);
                ASSERT_GE(l.height, 1);
                ASSERT_LE(l.left + l.width, cols);
                ASSERT_EQ(l.title_row, l.top - 1);
                ASSERT_EQ(l.message_row, l.top + l.height);
                ASSERT_GE(l.title_row, 0);
                ASSERT_LE(l.message_row, rows - 1 - (graphics == SIXEL));
                ASSERT_LE(std::abs(cols - l.width - 2 * l.left), 1);
                if (graphics != SYMBOLS) {
                    ASSERT_LE(l.width * l.cell_w, PICTURE_MAX_W);
                    ASSERT_LE(l.height * l.cell_h, PICTURE_MAX_H);
                    double shown = (double)(l.width * l.cell_w) / (l.height * l.cell_h);
                    if (l.width > 20 && l.height > 20) {
                        ASSERT_NEAR(4.0 / 3, shown, 0.1);
                    }
                }
            }
}

RowText text_at(int x, int y, int colour, const char *s, int bg) {
    RowText t = {{x, y, colour, ""}, bg};
    snprintf(t.text.text, sizeof t.text.text, "%s", s);
    return t;
}

std::string characters(const std::vector<TextCell> &cells) {
    std::string s;
    for (const TextCell &c : cells) s += c.c ? c.c : '~';
    return s;
}

TEST(TerminalLayout, TextsOnTheirRows) {
    Layout l = terminal_layout({80, 24, 0, 0}, mode_of(SYMBOLS));  // the picture: 59 cells from column 10
    ASSERT_EQ(10, l.left);
    ASSERT_EQ(59, l.width);
    std::vector<RowText> texts = {text_at(0, 2, 1, "Top", 15), text_at(320, 469, 4, "x\x01y", 7)};
    for (bool upper : {true, false}) {
        std::vector<TextCell> cells = text_cells(l, texts, upper, true);
        // Placed as on the screen: at the picture's left, and half way across it.
        std::string row(80, ' ');
        row.replace(upper ? 10 : 10 + 59 / 2, 3, upper ? "Top" : "x?y");
        EXPECT_EQ(row, characters(cells));
        // The picture's width takes the colour behind the first text; the rest the terminal's own.
        int bg = upper ? 15 : 7;
        EXPECT_EQ(-1, cells[9].bg);
        EXPECT_EQ(bg, cells[10].bg);
        EXPECT_EQ(bg, cells[68].bg);
        EXPECT_EQ(-1, cells[69].bg);
    }
    // Wider than the terminal: an ellipsis at the end, or three dots.
    Layout narrow = terminal_layout({30, 24, 0, 0}, mode_of(SYMBOLS));
    std::vector<RowText> wide = {text_at(100, 2, 1, "Window coordinates: from (  219,  164) to (  419,  314)", 15)};
    EXPECT_EQ("Window coordinates: from (  2~", characters(text_cells(narrow, wide, true, true)));
    EXPECT_EQ("Window coordinates: from ( ...", characters(text_cells(narrow, wide, true, false)));
    // No texts: nothing coloured.
    for (const TextCell &c : text_cells(l, {}, false, true)) EXPECT_EQ(-1, c.bg);
}

}  // namespace
