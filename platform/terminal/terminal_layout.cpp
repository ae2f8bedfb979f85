// Where the terminal display puts the picture and the texts.
#include "terminal_layout.h"

#include <algorithm>
#include <cstring>

#include "terminal_picture.h"

Layout terminal_layout(const TerminalSize &size, const TerminalMode &mode) {
    Layout l = {size.cols, size.rows, 0, 0, 0, 0, 2, 2, 0, -1};
    int w, h;
    cell_size(size, mode, w, h);
    if (mode.graphics != SYMBOLS) l.cell_w = w ? w : GUESSED_CELL_W, l.cell_h = h ? h : GUESSED_CELL_H;
    // A text row above and below; sixels may run a little past their last
    // row, so one more row is kept free for them not to scroll the screen.
    int room = l.rows - 2 - (mode.graphics == SIXEL);
    if (room < 1) {
        l.message_row = l.rows > 1 ? 1 : -1;
        return l;
    }
    // Cells are taken as twice as high as wide when the terminal does not say.
    double aspect = w && h ? (double)h / w : 2.0;
    double ratio = (double)SCREEN_W * aspect / (double)SCREEN_H;  // width over height, in cells
    l.width = l.cols;
    l.height = (int)(l.width / ratio + 0.5);
    if (l.height > room) {
        l.height = room;
        l.width = std::min(l.cols, (int)(l.height * ratio + 0.5));
    }
    // No larger than the largest picture, nor than the terminal takes sixels.
    int max_w = PICTURE_MAX_W, max_h = PICTURE_MAX_H;
    if (mode.graphics == SIXEL && mode.sixel_max_w > 0 && mode.sixel_max_h > 0)
        max_w = std::min(max_w, mode.sixel_max_w), max_h = std::min(max_h, mode.sixel_max_h);
    double shrink = std::min({1.0, (double)max_w / (l.width * l.cell_w), (double)max_h / (l.height * l.cell_h)});
    if (shrink < 1) {
        l.width = (int)(l.width * shrink), l.height = (int)(l.height * shrink);
        while (l.width * l.cell_w > max_w) --l.width;
        while (l.height * l.cell_h > max_h) --l.height;
    }
    l.height = std::max(l.height, 1);
    l.width = std::max(l.width, 1);
    l.left = (l.cols - l.width) / 2;
    l.top = 1 + (room - l.height) / 2;
    l.title_row = l.top - 1;
    l.message_row = l.top + l.height;
    return l;
}

std::vector<TextCell> text_cells(const Layout &l, const std::vector<RowText> &texts, bool upper, bool utf8) {
    std::vector<TextCell> cells(l.cols, TextCell{' ', -1, -1});
    bool first = true;
    for (const RowText &t : texts) {
        if ((t.text.y < SCREEN_H / 2) != upper) continue;
        if (first) std::fill(cells.begin() + l.left, cells.begin() + l.left + l.width, TextCell{' ', t.bg, t.bg});
        first = false;
        int len = (int)strlen(t.text.text), shown = std::min(len, l.cols);
        int col = std::max(0, std::min(l.left + t.text.x * l.width / SCREEN_W, l.cols - shown));
        for (int i = 0; i < shown; ++i) {
            unsigned char c = t.text.text[i];
            cells[col + i] = TextCell{c >= 32 && c < 127 ? (char)c : '?', t.text.colour, t.bg};
        }
        if (shown < len) {
            if (utf8)
                cells[col + shown - 1].c = 0;
            else
                for (int i = std::max(0, shown - 3); i < shown; ++i) cells[col + i].c = '.';
        }
    }
    return cells;
}
