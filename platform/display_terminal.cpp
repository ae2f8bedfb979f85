// The terminal display: the screen drawn on the controlling terminal in
// sixel, kitty or iTerm2 images, or in quadrant characters, the title and the
// message line as text rows right above and below it, and keys decoded from
// the terminal's bytes. What the terminal can show it is asked at start.
#include <algorithm>
#include <array>
#include <cerrno>
#include <chafa.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "display.h"
#include "driver_file.h"
#include "platform.h"
#include "reduce.h"
#include "signals.h"
#include "terminal_keys.h"
#include "terminal_picture.h"
// Last: it defines the names of terminfo capabilities as macros.
#include <term.h>

extern char **environ;

namespace {

// How the picture is drawn, and in which colours the characters are.
enum Graphics { AUTO = -1, SYMBOLS, SIXEL, KITTY, ITERM2 };
enum Colours { TRUECOLOR, COLOURS_256, COLOURS_16, MONO };
const char *const graphics_names[] = {"symbols", "sixel", "kitty", "iterm2"};
const char *const colours_names[] = {"truecolor", "256", "16", "mono"};

int forced_graphics = AUTO, forced_colours = AUTO;  // by --terminal

int tty = -1;           // the controlling terminal, /dev/tty
termios saved;          // its settings before the program
volatile sig_atomic_t entered;  // raw mode, alternate screen, hidden cursor in force
int wake_pipe[2] = {-1, -1};    // SIGWINCH, SIGTSTP and SIGCONT, one byte each

volatile sig_atomic_t graphics;  // as chosen at open
int colours;
bool utf8;
int asked_cell_w, asked_cell_h;  // the cell size the terminal answered, 0 when it did not
int sixel_max_w, sixel_max_h;    // the largest sixel image it takes, 0 when it did not say

KeyDecoder decoder;
std::deque<int> keys;   // decoded and not yet returned, in the order typed
bool ended;             // the terminal gave end of file or hung up
timespec last_byte;     // when the latest byte came, for the Esc wait

// The latest screen, kept to be drawn again after a resize: its pixels with
// the texts taken out (the colour behind each in its place), the texts with
// those colours, and what scaling needs to know of it.
unsigned char pixels[SCREEN_W * SCREEN_H];
unsigned char palette[COLOURS][3];
struct Text {
    ScreenText text;
    int bg;
};
std::vector<Text> texts;
ScreenLook look;
int codes[COLOURS];  // each colour's number in the 256 or 16 colours
bool shown;

const char enter_seq[] = "\033[?1049h\033[?25l\033[H\033[2J";
// The alternate screen is cleared before it is left: tmux shows part of it
// on the main screen after a resize otherwise.
const char leave_seq[] = "\033[0m\033[H\033[2J\033[?25h\033[?1049l";
const char kitty_delete[] = "\033_Ga=d,d=A,q=2\033\\";

void write_all(const char *s, size_t n) {
    while (n > 0) {
        ssize_t w = write(tty, s, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;  // the terminal is gone
        s += w, n -= w;
    }
}

// Safe in a signal handler: only write and tcsetattr.
void leave() {
    if (!entered) return;
    entered = 0;
    if (graphics == KITTY) write_all(kitty_delete, sizeof kitty_delete - 1);
    write_all(leave_seq, sizeof leave_seq - 1);
    tcsetattr(tty, TCSAFLUSH, &saved);
}

// Raw input without echo; Ctrl-C and the other signal keys still signal.
void enter() {
    termios raw = saved;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(tty, TCSADRAIN, &raw);  // keeps the keys typed ahead
    write_all(enter_seq, sizeof enter_seq - 1);
    entered = 1;
}

// Window size, Ctrl-Z and continuing after it wake key() through a pipe.
const int wake_signals[] = {SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction wake_saved[std::size(wake_signals)];

void on_wake(int sig) {
    unsigned char byte = sig;
    int saved_errno = errno;
    if (write(wake_pipe[1], &byte, 1) < 0) {}  // a full pipe wakes key() already
    errno = saved_errno;
}

long long ms_since(const timespec &t) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - t.tv_sec) * 1000LL + (now.tv_nsec - t.tv_nsec) / 1000000;
}

// Decodes what the terminal has sent, waiting for it up to timeout_ms.
void read_terminal(int timeout_ms) {
    pollfd fd = {tty, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) return;
    unsigned char buf[4096];
    ssize_t got = read(tty, buf, sizeof buf);
    if (got > 0) {
        for (ssize_t i = 0; i < got; ++i) key_feed(decoder, buf[i], keys);
        clock_gettime(CLOCK_MONOTONIC, &last_byte);
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        ended = true;  // end of file or hang-up
    }
}

// How long a terminal that answers nothing holds up the start.
enum { ANSWER_WAIT_MS = 100 };

// Asks the terminal what it is and can do. Every terminal answers the last
// question, its primary device attributes, and answers in order, so once
// that answer is in, all are. Keys typed meanwhile are kept.
void ask_terminal() {
    static const char questions[] =
        "\033[>0q"                                    // name and version
        "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\"  // kitty graphics
        "\033[16t\033[14t"                            // cell and text area in pixels
        "\033[?2;4;0S"                                // the largest sixel image
        "\033[48;2;1;2;3m\033P$qm\033\\\033[0m"       // is a 24-bit colour kept?
        "\033[c";                                     // primary device attributes
    write_all(questions, sizeof questions - 1);
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    while (!decoder.answers.attributes && !ended) {
        long long left = ANSWER_WAIT_MS - ms_since(start);
        if (left <= 0) break;
        read_terminal((int)left);
    }
}

// The colours of the characters: 24 bits when COLORTERM says so or the
// terminal kept a 24-bit colour, else as many as terminfo says, else as
// chafa's terminal database knows TERM.
int detect_colours(const char *term, ChafaTermInfo *known) {
    const char *colorterm = getenv("COLORTERM");
    if ((colorterm && (!strcmp(colorterm, "truecolor") || !strcmp(colorterm, "24bit"))) ||
        decoder.answers.direct_colour)
        return TRUECOLOR;
    int found = 0, n = 0;  // found: 1 when terminfo has the terminal
    if (setupterm(term, tty, &found) == 0) {
        n = tigetnum("colors");  // negative when it has none
        del_curterm(cur_term);
    }
    if (found != 1) {
        auto have = [&](ChafaTermSeq seq) { return chafa_term_info_have_seq(known, seq); };
        return have(CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT) ? TRUECOLOR
               : have(CHAFA_TERM_SEQ_SET_COLOR_FGBG_256)  ? COLOURS_256
               : have(CHAFA_TERM_SEQ_SET_COLOR_FGBG_16) || have(CHAFA_TERM_SEQ_SET_COLOR_FGBG_8) ? COLOURS_16
                                                          : MONO;
    }
    return n >= 1 << 24 ? TRUECOLOR : n >= 256 ? COLOURS_256 : n >= 8 ? COLOURS_16 : MONO;
}

// The graphics: what the terminal answered, the kitty protocol first as the
// smallest; from chafa's database only when it answered nothing at all.
int detect_graphics(ChafaTermInfo *known) {
    const TerminalAnswers &a = decoder.answers;
    bool iterm2 = chafa_term_info_have_seq(known, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE) ||
                  !strncmp(a.version, "iTerm2", 6);
    if (a.kitty) return KITTY;
    if (iterm2) return ITERM2;
    if (a.sixel) return SIXEL;
    if (a.attributes) return SYMBOLS;
    if (chafa_term_info_have_seq(known, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) return KITTY;
    if (chafa_term_info_have_seq(known, CHAFA_TERM_SEQ_BEGIN_SIXELS)) return SIXEL;
    return SYMBOLS;
}

// The cell size in pixels: as the terminal's size says it, else as the
// terminal answered; 0 when neither says. Images take cells of
// GUESSED_CELL_W x GUESSED_CELL_H pixels then when --terminal names them.
enum { GUESSED_CELL_W = 10, GUESSED_CELL_H = 20 };

void cell_size(const winsize &ws, int &w, int &h) {
    w = ws.ws_xpixel / ws.ws_col, h = ws.ws_ypixel / ws.ws_row;
    if (!w || !h) w = asked_cell_w, h = asked_cell_h;
    // Cells larger than the largest picture are not believed.
    if (!w || !h || w > PICTURE_MAX_W || h > PICTURE_MAX_H) w = h = 0;
}

winsize terminal_size() {
    winsize ws = {};
    if (ioctl(tty, TIOCGWINSZ, &ws) != 0 || !ws.ws_col || !ws.ws_row) ws = winsize{24, 80, 0, 0};
    return ws;
}

void detect() {
    const char *term = getenv("TERM");
    ChafaTermInfo *known = chafa_term_db_detect(chafa_term_db_get_default(), environ);
    if (forced_graphics == AUTO || forced_colours == AUTO) ask_terminal();
    const TerminalAnswers &a = decoder.answers;
    asked_cell_w = a.cell_w, asked_cell_h = a.cell_h;
    winsize ws = terminal_size();
    if ((!asked_cell_w || !asked_cell_h) && a.area_w && a.area_h)
        asked_cell_w = a.area_w / ws.ws_col, asked_cell_h = a.area_h / ws.ws_row;
    sixel_max_w = a.sixel_max_w, sixel_max_h = a.sixel_max_h;
    colours = forced_colours != AUTO ? forced_colours : detect_colours(term, known);
    graphics = forced_graphics != AUTO ? forced_graphics : detect_graphics(known);
    int w, h;
    cell_size(ws, w, h);
    if (graphics != SYMBOLS && !w && forced_graphics == AUTO) graphics = SYMBOLS;  // images need the cell size
    chafa_term_info_unref(known);
    locale_t l = newlocale(LC_CTYPE_MASK, "", (locale_t)0);
    utf8 = l && !strcmp(nl_langinfo_l(CODESET, l), "UTF-8");
    if (l) freelocale(l);
}

int nearest(const unsigned char *rgb, const unsigned char (*table)[3], int n) {
    int best = 0, best_d = 1 << 30;
    for (int i = 0; i < n; ++i) {
        int d = 0;
        for (int k = 0; k < 3; ++k) d += (rgb[k] - table[i][k]) * (rgb[k] - table[i][k]);
        if (d < best_d) best = i, best_d = d;
    }
    return best;
}

// The standard 16 colours of a terminal, in its own order, and the 240
// colours that follow them in 256: a 6 x 6 x 6 cube and 24 greys.
const unsigned char ansi[16][3] = {
    {0, 0, 0},       {170, 0, 0},     {0, 170, 0},     {170, 85, 0},
    {0, 0, 170},     {170, 0, 170},   {0, 170, 170},   {170, 170, 170},
    {85, 85, 85},    {255, 85, 85},   {85, 255, 85},   {255, 255, 85},
    {85, 85, 255},   {255, 85, 255},  {85, 255, 255},  {255, 255, 255},
};

const auto extended = [] {
    std::array<unsigned char[3], 240> t{};
    const unsigned char level[6] = {0, 95, 135, 175, 215, 255};
    for (int i = 0; i < 216; ++i) t[i][0] = level[i / 36], t[i][1] = level[i / 6 % 6], t[i][2] = level[i % 6];
    for (int i = 0; i < 24; ++i) t[216 + i][0] = t[216 + i][1] = t[216 + i][2] = 8 + 10 * i;
    return t;
}();

// Each palette colour's number in the terminal's colours.
void colour_codes() {
    for (int c = 0; c < COLOURS; ++c)
        codes[c] = colours == COLOURS_256 ? 16 + nearest(palette[c], extended.data(), 240)
                   : colours == COLOURS_16 ? nearest(palette[c], ansi, 16)
                                           : c;
}

// Appends the parameters of a select graphic rendition that set colour c,
// a palette index, as the foreground (base 30) or the background (base 40).
void colour_params(std::string &out, int base, int c) {
    char p[32];
    int n = 0;
    if (colours == TRUECOLOR)
        n = snprintf(p, sizeof p, "%d;2;%d;%d;%d", base + 8, palette[c][0], palette[c][1], palette[c][2]);
    else if (colours == COLOURS_256)
        n = snprintf(p, sizeof p, "%d;5;%d", base + 8, codes[c]);
    else
        n = snprintf(p, sizeof p, "%d", codes[c] < 8 ? base + codes[c] : base + 60 + codes[c] - 8);
    out.append(p, n);
}

// Appends the sequence that sets the foreground fg and the background bg,
// palette indices; -1 for one to leave as it is.
void set_colours(std::string &out, int fg, int bg) {
    if (colours == MONO || (fg < 0 && bg < 0)) return;
    out += "\033[";
    if (fg >= 0) colour_params(out, 30, fg);
    if (fg >= 0 && bg >= 0) out += ';';
    if (bg >= 0) colour_params(out, 40, bg);
    out += 'm';
}

void cursor_to(std::string &out, int col, int row) {
    char seq[32];
    out.append(seq, snprintf(seq, sizeof seq, "\033[%d;%dH", row + 1, col + 1));
}

// Where everything goes on the terminal, in cells, and what the picture is
// made of.
struct Layout {
    int cols, rows;
    int left, top, width, height;  // the picture; height 0 when it has no room
    int cell_w, cell_h;            // pixels of a cell; 2 x 2 blocks in symbols
    int title_row, message_row;    // -1 when there is no room
    bool operator==(const Layout &) const = default;
};

Layout layout() {
    winsize ws = terminal_size();
    Layout l = {ws.ws_col, ws.ws_row, 0, 0, 0, 0, 2, 2, 0, -1};
    int w, h;
    cell_size(ws, w, h);
    if (graphics != SYMBOLS) l.cell_w = w ? w : GUESSED_CELL_W, l.cell_h = h ? h : GUESSED_CELL_H;
    // A text row above and below; sixels may run a little past their last
    // row, so one more row is kept free for them not to scroll the screen.
    int room = l.rows - 2 - (graphics == SIXEL);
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
    if (graphics == SIXEL && sixel_max_w > 0 && sixel_max_h > 0)
        max_w = std::min(max_w, sixel_max_w), max_h = std::min(max_h, sixel_max_h);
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

// What is on the terminal now, to send only what changes.
Layout drawn;
bool fresh = true;                   // nothing is known to be there: draw everything
std::vector<unsigned char> picture_shown;  // the pixels of the images
std::vector<SymbolCell> cells_shown;
std::string title_shown, message_shown;

// The pixels a text covers on the screen, right and bottom excluded.
struct Box {
    int left, top, right, bottom;
};

Box box_of(const ScreenText &t) {
    return Box{std::max(0, t.x), std::max(0, t.y), std::min<int>(SCREEN_W, t.x + GLYPH_SIZE * (int)strlen(t.text)),
               std::min<int>(SCREEN_H, t.y + GLYPH_SIZE)};
}

// The colour behind a text: the commonest one in its box other than its own.
int background_of(const ScreenText &t, const unsigned char *screen) {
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
void symbols_picture(std::string &out, const Layout &l, bool full) {
    static std::vector<unsigned char> blocks;
    static std::vector<SymbolCell> cells;
    blocks.resize((size_t)4 * l.width * l.height);
    cells.resize((size_t)l.width * l.height);
    reduce_screen_look(look, 2 * l.width, 2 * l.height, blocks.data(), 2 * l.width);
    symbol_cells(blocks.data(), l.width, l.height, look.background, cells.data());
    if (cells_shown.size() != cells.size()) full = true;
    int bg_of_screen = look.background;
    for (int row = 0; row < l.height; ++row) {
        const SymbolCell *c = &cells[(size_t)row * l.width];
        int from = 0, to = l.width;
        if (!full) {
            const SymbolCell *was = &cells_shown[(size_t)row * l.width];
            while (from < to && c[from] == was[from]) ++from;
            while (to > from && c[to - 1] == was[to - 1]) --to;
            if (from == to) continue;
        }
        cursor_to(out, l.left + from, l.top + row);
        int fg = -1, bg = -1;
        for (int col = from; col < to; ++col) {
            SymbolCell s = c[col];
            int mask = s.mask;
            if (colours == MONO) {
                // The terminal's own colours: ink wherever the screen has more than its background.
                mask = (s.fg != bg_of_screen ? s.mask : 0) | (s.bg != bg_of_screen ? ~s.mask & 15 : 0);
            } else {
                int want_fg = mask && s.fg != fg ? s.fg : -1, want_bg = s.bg != bg ? s.bg : -1;
                set_colours(out, want_fg, want_bg);
                if (want_fg >= 0) fg = want_fg;
                bg = s.bg;
            }
            if (utf8)
                out += quadrants[mask];
            else
                out += ascii_quadrants[mask];
        }
    }
    out += "\033[0m";
    cells_shown.swap(cells);
}

// The image of the cells from col0 to col1 (excluded) on rows row0 to row1,
// placed there.
void image(std::string &out, const Layout &l, const unsigned char *picture, int col0, int col1, int row0, int row1) {
    int pw = l.width * l.cell_w;
    const unsigned char *at = picture + (size_t)row0 * l.cell_h * pw + col0 * l.cell_w;
    int w = (col1 - col0) * l.cell_w, h = (row1 - row0) * l.cell_h;
    cursor_to(out, l.left + col0, l.top + row0);
    if (graphics == SIXEL) {
        append_sixel(out, at, pw, w, h, palette);
        return;
    }
    static std::string png;
    png.clear();
    append_png(png, at, pw, w, h, palette);
    char head[160];
    if (graphics == ITERM2) {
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
void images_picture(std::string &out, const Layout &l, bool full) {
    int pw = l.width * l.cell_w, ph = l.height * l.cell_h;
    static std::vector<unsigned char> picture;
    picture.resize((size_t)pw * ph);
    reduce_screen_look(look, pw, ph, picture.data(), pw);
    if (picture_shown.size() != picture.size()) full = true;
    size_t row_bytes = (size_t)pw * l.cell_h;
    auto changed = [&](int row) {
        return full || memcmp(&picture[row * row_bytes], &picture_shown[row * row_bytes], row_bytes) != 0;
    };
    for (int row = 0; row < l.height;) {
        if (!changed(row)) {
            ++row;
            continue;
        }
        int end = row + 1;
        if (graphics == KITTY) {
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
        if (!full && graphics != KITTY) {
            int x0 = pw, x1 = 0;
            for (size_t y = (size_t)row * l.cell_h; y < (size_t)end * l.cell_h; ++y) {
                const unsigned char *a = &picture[y * pw], *b = &picture_shown[y * pw];
                int x = 0;
                while (x < x0 && a[x] == b[x]) ++x;
                x0 = std::min(x0, x);
                int r = pw;
                while (r > x1 && a[r - 1] == b[r - 1]) --r;
                x1 = std::max(x1, r);
            }
            col0 = x0 / l.cell_w, col1 = (x1 + l.cell_w - 1) / l.cell_w;
        }
        image(out, l, picture.data(), col0, col1, row, end);
        row = end;
    }
    picture_shown.swap(picture);
}

// A text row: the texts on the upper or lower half of the screen, placed as
// on the screen across the picture's width, which takes the colour behind
// the first of them. A text wider than the terminal ends in an ellipsis.
std::string text_row(const Layout &l, int row, bool upper) {
    struct Cell {
        char c;  // 0 for the ellipsis
        int fg, bg;  // palette indices; -1 for the terminal's own
    };
    std::vector<Cell> cells(l.cols, Cell{' ', -1, -1});
    bool first = true;
    for (const Text &t : texts) {
        if ((t.text.y < SCREEN_H / 2) != upper) continue;
        if (first) std::fill(cells.begin() + l.left, cells.begin() + l.left + l.width, Cell{' ', t.bg, t.bg});
        first = false;
        int len = (int)strlen(t.text.text), shown = std::min(len, l.cols);
        int col = std::max(0, std::min(l.left + t.text.x * l.width / SCREEN_W, l.cols - shown));
        for (int i = 0; i < shown; ++i) {
            unsigned char c = t.text.text[i];
            cells[col + i] = Cell{c >= 32 && c < 127 ? (char)c : '?', t.text.colour, t.bg};
        }
        if (shown < len) {
            if (utf8)
                cells[col + shown - 1].c = 0;
            else
                for (int i = std::max(0, shown - 3); i < shown; ++i) cells[col + i].c = '.';
        }
    }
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
        const Cell &c = cells[col];
        if (c.fg != fg || c.bg != bg) {
            if (c.fg < 0)
                out += "\033[0m";
            else
                set_colours(out, c.fg, c.bg);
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

// Everything on the terminal: the picture and the two text rows, as far as
// they changed since they were last drawn.
void draw() {
    if (!shown || !entered) return;
    Layout l = layout();
    bool full = fresh || !(l == drawn);
    // One synchronized update: terminals that know it show the frame at once.
    std::string out = "\033[?2026h";
    if (full) {
        if (graphics == KITTY) out += kitty_delete;
        out += "\033[0m\033[2J";
        picture_shown.clear();
        cells_shown.clear();
        title_shown.clear();
        message_shown.clear();
    }
    if (l.height) {
        if (graphics == SYMBOLS)
            symbols_picture(out, l, full);
        else
            images_picture(out, l, full);
    }
    if (l.title_row >= 0) {
        std::string title = text_row(l, l.title_row, true);
        if (title != title_shown) out += title, title_shown = title;
    }
    if (l.message_row >= 0) {
        std::string message = text_row(l, l.message_row, false);
        if (message != message_shown) out += message, message_shown = message;
    }
    out += "\033[?2026l";
    write_all(out.data(), out.size());
    drawn = l;
    fresh = false;
}

// Ctrl-Z: the terminal as it was while the program is stopped, then back.
void suspend() {
    leave();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    // Continued: the settings may have changed meanwhile.
    const int tstp[] = {SIGTSTP};
    struct sigaction dfl;
    catch_signals(tstp, 1, on_wake, &dfl);
    tcgetattr(tty, &saved);
    enter();
}

int open_terminal(const char **why) {
    const char *term = getenv("TERM");
    if (!term || !*term || !strcmp(term, "dumb")) {
        *why = "TERM names no terminal that can show a picture";
        return 0;
    }
    tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        *why = "no controlling terminal (/dev/tty)";
        return 0;
    }
    if (tcgetattr(tty, &saved) != 0 || pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        *why = "cannot take over the terminal";
        close(tty);
        tty = -1;
        return 0;
    }
    decoder = key_decoder(saved.c_cc[VEOF]);
    keys.clear();
    ended = shown = false;
    fresh = true;
    restore_on_fatal_signals(leave);
    catch_signals(wake_signals, std::size(wake_signals), on_wake, wake_saved);
    enter();
    detect();
    return 1;
}

void present_terminal(const Screen *screen) {
    memcpy(palette, screen->palette, sizeof palette);
    // The texts are shown as text; in the picture the colour behind each
    // one takes its place.
    memcpy(pixels, screen->pixels, sizeof pixels);
    texts.clear();
    for (int i = 0; i < screen->ntexts; ++i) texts.push_back(Text{screen->texts[i], background_of(screen->texts[i], screen->pixels)});
    for (const Text &t : texts) {
        Box b = box_of(t.text);
        for (int y = b.top; y < b.bottom; ++y) memset(pixels + y * SCREEN_W + b.left, t.bg, std::max(0, b.right - b.left));
    }
    look_at(look, pixels, palette);
    colour_codes();
    shown = true;
    draw();
}

int key_terminal(void) {
    for (;;) {
        if (!keys.empty()) {
            int key = keys.front();
            keys.pop_front();
            return key;
        }
        if (ended) return KEY_END;
        int timeout = -1;
        if (key_pending(decoder)) timeout = (int)std::max(0LL, ESC_WAIT_MS - ms_since(last_byte));
        pollfd fds[3] = {{tty, POLLIN, 0}, {signal_fd(), POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
        int n = poll(fds, 3, timeout);
        if (n < 0) {
            if (errno == EINTR) continue;
            return KEY_END;
        }
        if (n == 0) {
            key_expire(decoder, keys);
            continue;
        }
        if (fds[1].revents) return KEY_WAKE;
        if (fds[2].revents) {
            unsigned char sigs[16];
            ssize_t got = read(wake_pipe[0], sigs, sizeof sigs);
            if (got > 0 && memchr(sigs, SIGTSTP, got)) suspend();
            // After a resize or a stop the terminal may show anything.
            fresh = true;
            if (got > 0) draw();
        }
        if (fds[0].revents) read_terminal(0);
    }
}

void close_terminal(void) {
    leave();
    release_signals(wake_signals, std::size(wake_signals), wake_saved);
    release_fatal_signals();
    for (int &fd : wake_pipe) close(fd), fd = -1;
    close(tty);
    tty = -1;
    texts.clear();
    keys.clear();
    picture_shown.clear();
    cells_shown.clear();
}

const char terminal_usage[] =
    "  --terminal=MODE  how the terminal display draws: auto (the default: what the\n"
    "                   terminal says it can), sixel, kitty, iterm2 or symbols; and\n"
    "                   after a comma, or alone, the colours of its characters:\n"
    "                   truecolor, 256, 16 or mono (e.g. --terminal=symbols,256)\n";

// MODE: words split by commas, at most one of graphics and one of colours;
// what is not named is found out.
int terminal_option(const char *value) {
    int graphics_word = AUTO, colours_word = AUTO;
    bool any_graphics = false;
    std::string words = value;
    for (size_t at = 0; at <= words.size();) {
        size_t end = std::min(words.find(',', at), words.size());
        std::string word = words.substr(at, end - at);
        at = end + 1;
        int found = -1;
        bool is_graphics = word == "auto";
        for (int i = 0; i < (int)std::size(graphics_names); ++i)
            if (word == graphics_names[i]) found = i, is_graphics = true;
        for (int i = 0; i < (int)std::size(colours_names) && !is_graphics; ++i)
            if (word == colours_names[i]) found = i;
        if ((is_graphics && any_graphics) || (!is_graphics && found >= 0 && colours_word != AUTO)) {
            say("--terminal=%s names %s twice (see --help)", value, is_graphics ? "the way to draw" : "the colours");
            return -1;
        }
        if (!is_graphics && found < 0) {
            say("unknown terminal mode '%s' in --terminal=%s (see --help)", word.c_str(), value);
            return -1;
        }
        if (is_graphics)
            any_graphics = true, graphics_word = found;
        else
            colours_word = found;
    }
    forced_graphics = graphics_word, forced_colours = colours_word;
    return 1;
}

}  // namespace

extern const Display terminal_display = {"terminal",     open_terminal,  present_terminal, key_terminal,
                                         close_terminal, terminal_option, terminal_usage};
