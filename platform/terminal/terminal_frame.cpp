// The terminal display's frames: the picture and the text rows in bytes, as
// far as they changed.
#include "terminal_frame.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

const char kitty_delete[] = "\033_Ga=d,d=A,q=2\033\\";

namespace {

// The standard 16 colours of a terminal, in its own order, and the 240
// colours that follow them in 256: a 6 x 6 x 6 cube and 24 greys.
const unsigned char ansi[16][3] = {
    {0, 0, 0},       {170, 0, 0},     {0, 170, 0},     {170, 85, 0},
    {0, 0, 170},     {170, 0, 170},   {0, 170, 170},   {170, 170, 170},
    {85, 85, 85},    {255, 85, 85},   {85, 255, 85},   {255, 255, 85},
    {85, 85, 255},   {255, 85, 255},  {85, 255, 255},  {255, 255, 255},
};

const auto cube_and_greys = [] {
    std::array<unsigned char[3], 240> t{};
    const unsigned char level[6] = {0, 95, 135, 175, 215, 255};
    for (int i = 0; i < 216; ++i) t[i][0] = level[i / 36], t[i][1] = level[i / 6 % 6], t[i][2] = level[i % 6];
    for (int i = 0; i < 24; ++i) t[216 + i][0] = t[216 + i][1] = t[216 + i][2] = 8 + 10 * i;
    return t;
}();

// Each palette colour's number in the terminal's colours.
void colour_codes(TerminalFrame &f) {
    for (int c = 0; c < COLOURS; ++c)
        f.codes[c] = f.mode.colours == COLOURS_256 ? 16 + nearest_colour(f.palette[c], cube_and_greys.data(), 240)
                     : f.mode.colours == COLOURS_16 ? nearest_colour(f.palette[c], ansi, 16)
                                                    : c;
}

// Appends the parameters of a select graphic rendition that set colour c,
// a palette index, as the foreground (base 30) or the background (base 40).
void colour_params(const TerminalFrame &f, std::string &out, int base, int c) {
    char p[32];
    int n = 0;
    if (f.mode.colours == TRUECOLOR)
        n = snprintf(p, sizeof p, "%d;2;%d;%d;%d", base + 8, f.palette[c][0], f.palette[c][1], f.palette[c][2]);
    else if (f.mode.colours == COLOURS_256)
        n = snprintf(p, sizeof p, "%d;5;%d", base + 8, f.codes[c]);
    else
        n = snprintf(p, sizeof p, "%d", f.codes[c] < 8 ? base + f.codes[c] : base + 60 + f.codes[c] - 8);
    out.append(p, n);
}

// Appends the sequence that sets the foreground fg and the background bg,
// palette indices; -1 for one to leave as it is.
void set_colours(const TerminalFrame &f, std::string &out, int fg, int bg) {
    if (f.mode.colours == MONO || (fg < 0 && bg < 0)) return;
    out += "\033[";
    if (fg >= 0) colour_params(f, out, 30, fg);
    if (fg >= 0 && bg >= 0) out += ';';
    if (bg >= 0) colour_params(f, out, 40, bg);
    out += 'm';
}

void cursor_to(std::string &out, int col, int row) {
    char seq[32];
    out.append(seq, snprintf(seq, sizeof seq, "\033[%d;%dH", row + 1, col + 1));
}

// The pixels a text covers on the screen, right and bottom excluded.
struct Box {
    int left, top, right, bottom;
};

Box box_of(const ScreenText &t) {
    return Box{std::max(0, t.x), std::max(0, t.y), std::min<int>(SCREEN_W, t.x + GLYPH_SIZE * (int)strlen(t.text)),
               std::min<int>(SCREEN_H, t.y + GLYPH_SIZE)};
}

// The colour behind a text: the commonest one in its box other than its own.
int colour_behind(const ScreenText &t, const unsigned char *screen) {
    int count[COLOURS] = {};
    Box b = box_of(t);
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) ++count[screen[y * SCREEN_W + x]];
    count[t.colour] = 0;
    int best = t.colour;
    for (int c = 0; c < COLOURS; ++c)
        if (count[c] > (best == t.colour ? 0 : count[best])) best = c;
    return best;
}

// The picture in quadrant characters, each cell 2 x 2 blocks; only the
// cells that changed since the last picture are sent.
void symbols_picture(TerminalFrame &f, std::string &out, const Layout &l, bool full) {
    std::vector<unsigned char> &blocks = f.blocks;
    blocks.resize((size_t)4 * l.width * l.height);
    f.cells.resize((size_t)l.width * l.height);
    scale_screen_look(f.look, 2 * l.width, 2 * l.height, blocks.data(), 2 * l.width);
    symbol_cells(blocks.data(), l.width, l.height, f.look.background, f.cells.data());
    if (f.cells_shown.size() != f.cells.size()) full = true;
    int bg_of_screen = f.look.background;
    for (int row = 0; row < l.height; ++row) {
        const SymbolCell *c = &f.cells[(size_t)row * l.width];
        int from = 0, to = l.width;
        if (!full) {
            const SymbolCell *was = &f.cells_shown[(size_t)row * l.width];
            while (from < to && c[from] == was[from]) ++from;
            while (to > from && c[to - 1] == was[to - 1]) --to;
            if (from == to) continue;
        }
        cursor_to(out, l.left + from, l.top + row);
        int fg = -1, bg = -1;
        for (int col = from; col < to; ++col) {
            SymbolCell s = c[col];
            int mask = s.mask;
            if (f.mode.colours == MONO) {
                // The terminal's own colours: ink wherever the screen has more than its background.
                mask = (s.fg != bg_of_screen ? s.mask : 0) | (s.bg != bg_of_screen ? ~s.mask & 15 : 0);
            } else {
                int want_fg = mask && s.fg != fg ? s.fg : -1, want_bg = s.bg != bg ? s.bg : -1;
                set_colours(f, out, want_fg, want_bg);
                if (want_fg >= 0) fg = want_fg;
                bg = s.bg;
            }
            if (f.mode.utf8)
                out += quadrants[mask];
            else
                out += ascii_quadrants[mask];
        }
    }
    out += "\033[0m";
    f.cells_shown.swap(f.cells);
}

// The image of the cells from col0 to col1 (excluded) on rows row0 to row1,
// placed there.
void image(TerminalFrame &f, std::string &out, const Layout &l, int col0, int col1, int row0, int row1) {
    int pw = l.width * l.cell_w;
    const unsigned char *at = f.picture.data() + (size_t)row0 * l.cell_h * pw + col0 * l.cell_w;
    int w = (col1 - col0) * l.cell_w, h = (row1 - row0) * l.cell_h;
    cursor_to(out, l.left + col0, l.top + row0);
    if (f.mode.graphics == SIXEL) {
        append_sixel(out, at, pw, w, h, f.palette);
        return;
    }
    std::string &png = f.png;
    png.clear();
    append_png(png, at, pw, w, h, f.palette);
    char head[160];
    if (f.mode.graphics == ITERM2) {
        out.append(head, snprintf(head, sizeof head, "\033]1337;File=inline=1;size=%zu;width=%d;height=%d;preserveAspectRatio=0:",
                                  png.size(), col1 - col0, row1 - row0));
        append_base64(out, (const unsigned char *)png.data(), png.size());
        out += '\a';
        return;
    }
    // kitty: the image's number is that of its first row. The terminal
    // scales it to the cells and keeps the cursor where it is.
    enum { CHUNK = 3072 };  // bytes of PNG in each piece, 4096 in base64
    int id = 1 + row0;
    for (size_t sent = 0; sent < png.size() || sent == 0; sent += CHUNK) {
        bool more = sent + CHUNK < png.size();
        if (sent == 0)
            out.append(head, snprintf(head, sizeof head, "\033_Ga=T,f=100,i=%d,c=%d,r=%d,C=1,q=2,m=%d;", id,
                                      col1 - col0, row1 - row0, more));
        else
            out.append(head, snprintf(head, sizeof head, "\033_Gm=%d;", more));
        append_base64(out, (const unsigned char *)png.data() + sent, std::min<size_t>(CHUNK, png.size() - sent));
        out += "\033\\";
    }
}

enum { KITTY_BAND = 4 };

// The picture in images: the rows of cells that changed since the last
// picture, in runs, each as narrow as its changes (in kitty, whole bands).
void images_picture(TerminalFrame &f, std::string &out, const Layout &l, bool full) {
    int pw = l.width * l.cell_w, ph = l.height * l.cell_h;
    std::vector<unsigned char> &picture = f.picture;
    picture.resize((size_t)pw * ph);
    scale_screen_look(f.look, pw, ph, picture.data(), pw);
    if (f.picture_shown.size() != picture.size()) full = true;
    size_t row_bytes = (size_t)pw * l.cell_h;
    auto changed = [&](int row) {
        return full || memcmp(&picture[row * row_bytes], &f.picture_shown[row * row_bytes], row_bytes) != 0;
    };
    for (int row = 0; row < l.height;) {
        if (!changed(row)) {
            ++row;
            continue;
        }
        int end = row + 1;
        if (f.mode.graphics == KITTY) {
            // Bands of rows, each an image of its own, drawn again whole.
            row -= row % KITTY_BAND;
            end = std::min(l.height, row + KITTY_BAND);
            if (!full) {
                char seq[64];
                out.append(seq, snprintf(seq, sizeof seq, "\033_Ga=d,d=I,i=%d,q=2\033\\", 1 + row));
            }
        } else {
            while (end < l.height && changed(end)) ++end;
        }
        // The columns of cells that hold a change.
        int col0 = 0, col1 = l.width;
        if (!full && f.mode.graphics != KITTY) {
            int x0 = pw, x1 = 0;
            for (size_t y = (size_t)row * l.cell_h; y < (size_t)end * l.cell_h; ++y) {
                const unsigned char *a = &picture[y * pw], *b = &f.picture_shown[y * pw];
                int x = 0;
                while (x < x0 && a[x] == b[x]) ++x;
                x0 = std::min(x0, x);
                int r = pw;
                while (r > x1 && a[r - 1] == b[r - 1]) --r;
                x1 = std::max(x1, r);
            }
            col0 = x0 / l.cell_w, col1 = (x1 + l.cell_w - 1) / l.cell_w;
        }
        image(f, out, l, col0, col1, row, end);
        row = end;
    }
    f.picture_shown.swap(picture);
}

// A text row in bytes: its cells from the first to the last with a colour.
std::string text_row(const TerminalFrame &f, const Layout &l, int row, bool upper) {
    std::vector<TextCell> cells = text_cells(l, f.texts, upper, f.mode.utf8);
    std::string out;
    cursor_to(out, 0, row);
    out += "\033[0m\033[2K";
    int from = 0, to = l.cols;
    while (from < to && cells[from].fg < 0) ++from;
    while (to > from && cells[to - 1].fg < 0) --to;
    if (from == to) return out;
    cursor_to(out, from, row);
    int fg = -1, bg = -1;
    for (int col = from; col < to; ++col) {
        const TextCell &c = cells[col];
        if (c.fg != fg || c.bg != bg) {
            if (c.fg < 0)
                out += "\033[0m";
            else
                set_colours(f, out, c.fg, c.bg);
            fg = c.fg, bg = c.bg;
        }
        if (c.c)
            out += c.c;
        else
            out += "\xe2\x80\xa6";
    }
    out += "\033[0m";
    return out;
}

// Forgets what the terminal shows: it is all drawn anew.
void forget_shown(TerminalFrame &f) {
    f.picture_shown.clear();
    f.cells_shown.clear();
    f.title_shown.clear();
    f.message_shown.clear();
}

}  // namespace

void frame_start(TerminalFrame &f, const TerminalMode &mode) {
    f.mode = mode;
    f.texts.clear();
    f.shown = false;
    f.fresh = true;
    forget_shown(f);
}

void frame_screen(TerminalFrame &f, const Screen *screen) {
    memcpy(f.palette, screen->palette, sizeof f.palette);
    // The texts are shown as text; in the picture the colour behind each
    // one takes its place.
    memcpy(f.pixels, screen->pixels, sizeof f.pixels);
    f.texts.clear();
    for (int i = 0; i < screen->ntexts; ++i)
        f.texts.push_back(RowText{screen->texts[i], colour_behind(screen->texts[i], screen->pixels)});
    for (const RowText &t : f.texts) {
        Box b = box_of(t.text);
        for (int y = b.top; y < b.bottom; ++y)
            memset(f.pixels + y * SCREEN_W + b.left, t.bg, std::max(0, b.right - b.left));
    }
    look_at(f.look, f.pixels, f.palette);
    colour_codes(f);
    f.shown = true;
}

std::string frame_update(TerminalFrame &f, const Layout &l) {
    if (!f.shown) return "";
    bool full = f.fresh || !(l == f.drawn);
    // One synchronized update: terminals that know it show the frame at once.
    std::string out = "\033[?2026h";
    if (full) {
        if (f.mode.graphics == KITTY) out += kitty_delete;
        out += "\033[0m\033[2J";
        forget_shown(f);
    }
    if (l.height) {
        if (f.mode.graphics == SYMBOLS)
            symbols_picture(f, out, l, full);
        else
            images_picture(f, out, l, full);
    }
    if (l.title_row >= 0) {
        std::string title = text_row(f, l, l.title_row, true);
        if (title != f.title_shown) out += title, f.title_shown = title;
    }
    if (l.message_row >= 0) {
        std::string message = text_row(f, l, l.message_row, false);
        if (message != f.message_shown) out += message, f.message_shown = message;
    }
    out += "\033[?2026l";
    f.drawn = l;
    f.fresh = false;
    return out;
}
