// The terminal display: the screen drawn with chafa on the controlling
// terminal, the title and message line as text rows above and below it, and
// keys decoded from the terminal's bytes.
#include <algorithm>
#include <cerrno>
#include <chafa.h>
#include <csignal>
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
#include "terminal_keys.h"

extern char **environ;

namespace {

int tty = -1;           // the controlling terminal, /dev/tty
termios saved;          // its settings before the program
volatile sig_atomic_t entered;  // raw mode, alternate screen, hidden cursor in force
int wake_pipe[2] = {-1, -1};    // SIGWINCH, SIGTSTP and SIGCONT, one byte each

ChafaTermInfo *info;
ChafaCanvasMode canvas_mode;
ChafaPixelMode pixel_mode;
bool utf8;

KeyDecoder decoder;
std::deque<int> keys;   // decoded and not yet returned, in the order typed
bool ended;             // the terminal gave end of file or hung up
timespec last_byte;     // when the latest byte came, for the Esc wait

// The latest screen, kept to be drawn again after a resize.
unsigned char pixels[SCREEN_W * SCREEN_H];
unsigned char palette[COLOURS][3];
std::vector<ScreenText> texts;
bool shown;

const char enter_seq[] = "\033[?1049h\033[?25l\033[H\033[2J";
const char leave_seq[] = "\033[0m\033[?25h\033[?1049l";
const char kitty_delete[] = "\033_Ga=d\033\\";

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
    if (pixel_mode == CHAFA_PIXEL_MODE_KITTY) write_all(kitty_delete, sizeof kitty_delete - 1);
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

// Signals that stop the program at once: the terminal is restored, then the
// signal takes its course as before.
const int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};
const int wake_signals[] = {SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction crash_old[std::size(crash_signals)], wake_old[std::size(wake_signals)];

void on_crash(int sig) {
    leave();
    for (size_t i = 0; i < std::size(crash_signals); ++i)
        if (crash_signals[i] == sig) sigaction(sig, &crash_old[i], nullptr);
    raise(sig);
}

void on_wake(int sig) {
    unsigned char byte = sig;
    int saved_errno = errno;
    if (write(wake_pipe[1], &byte, 1) < 0) {}  // a full pipe wakes key() already
    errno = saved_errno;
}

void catch_signal(int sig, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

// Installs handler for each signal not ignored, keeping the old actions.
void catch_all(const int *sigs, size_t n, struct sigaction *old, void (*handler)(int)) {
    for (size_t i = 0; i < n; ++i) {
        sigaction(sigs[i], nullptr, &old[i]);
        if (old[i].sa_handler != SIG_IGN) catch_signal(sigs[i], handler);
    }
}

void release_all(const int *sigs, size_t n, const struct sigaction *old) {
    for (size_t i = 0; i < n; ++i) sigaction(sigs[i], &old[i], nullptr);
}

// The best the terminal offers, as chafa's terminal database knows it; a
// COLORTERM of truecolor or 24bit adds direct colours.
void detect() {
    info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
    const char *colorterm = getenv("COLORTERM");
    if (colorterm && (!strcmp(colorterm, "truecolor") || !strcmp(colorterm, "24bit")) &&
        !chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT)) {
        char term[] = "TERM=xterm-256color", colour[] = "COLORTERM=truecolor";
        char *env[] = {term, colour, nullptr};
        ChafaTermInfo *direct = chafa_term_db_detect(chafa_term_db_get_default(), env);
        chafa_term_info_supplement(info, direct);
        chafa_term_info_unref(direct);
    }
    auto have = [](ChafaTermSeq seq) { return chafa_term_info_have_seq(info, seq); };
    canvas_mode = have(CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT) ? CHAFA_CANVAS_MODE_TRUECOLOR
                  : have(CHAFA_TERM_SEQ_SET_COLOR_FGBG_256) ? CHAFA_CANVAS_MODE_INDEXED_240
                  : have(CHAFA_TERM_SEQ_SET_COLOR_FGBG_16)  ? CHAFA_CANVAS_MODE_INDEXED_16
                  : have(CHAFA_TERM_SEQ_SET_COLOR_FGBG_8)   ? CHAFA_CANVAS_MODE_INDEXED_8
                                                            : CHAFA_CANVAS_MODE_FGBG;
    pixel_mode = have(CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1) ? CHAFA_PIXEL_MODE_KITTY
                 : have(CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)           ? CHAFA_PIXEL_MODE_ITERM2
                 : have(CHAFA_TERM_SEQ_BEGIN_SIXELS)                 ? CHAFA_PIXEL_MODE_SIXELS
                                                                     : CHAFA_PIXEL_MODE_SYMBOLS;
    locale_t l = newlocale(LC_CTYPE_MASK, "", (locale_t)0);
    utf8 = l && !strcmp(nl_langinfo_l(CODESET, l), "UTF-8");
    if (l) freelocale(l);
}

// The standard 16 colours of a terminal, in its own order.
const unsigned char ansi[16][3] = {
    {0, 0, 0},       {170, 0, 0},     {0, 170, 0},     {170, 85, 0},
    {0, 0, 170},     {170, 0, 170},   {0, 170, 170},   {170, 170, 170},
    {85, 85, 85},    {255, 85, 85},   {85, 255, 85},   {255, 255, 85},
    {85, 85, 255},   {255, 85, 255},  {85, 255, 255},  {255, 255, 255},
};

int nearest_ansi(const unsigned char *rgb, int n) {
    int best = 0, best_d = 1 << 30;
    for (int i = 0; i < n; ++i) {
        int d = 0;
        for (int k = 0; k < 3; ++k) d += (rgb[k] - ansi[i][k]) * (rgb[k] - ansi[i][k]);
        if (d < best_d) best = i, best_d = d;
    }
    return best;
}

// Appends the sequence that sets text colours fg and bg, palette indices.
void colours(std::string &out, int fg, int bg) {
    char seq[CHAFA_TERM_SEQ_LENGTH_MAX], *end = seq;
    const unsigned char *f = palette[fg], *b = palette[bg];
    switch (canvas_mode) {
    case CHAFA_CANVAS_MODE_TRUECOLOR:
        end = chafa_term_info_emit_set_color_fgbg_direct(info, seq, f[0], f[1], f[2], b[0], b[1], b[2]);
        break;
    case CHAFA_CANVAS_MODE_INDEXED_240:
    case CHAFA_CANVAS_MODE_INDEXED_16:
        end = chafa_term_info_emit_set_color_fgbg_16(info, seq, nearest_ansi(f, 16), nearest_ansi(b, 16));
        break;
    case CHAFA_CANVAS_MODE_INDEXED_8:
        end = chafa_term_info_emit_set_color_fgbg_8(info, seq, nearest_ansi(f, 8), nearest_ansi(b, 8));
        break;
    default:
        break;  // no colours: the terminal's own
    }
    out.append(seq, end);
}

void cursor_to(std::string &out, int col, int row) {
    char seq[CHAFA_TERM_SEQ_LENGTH_MAX];
    out.append(seq, chafa_term_info_emit_cursor_to_pos(info, seq, col, row));
}

// Where the picture goes, in cells, and the pixel size of a cell.
struct Layout {
    int cols, rows;
    int left, top, width, height;  // the picture; height 0 when it has no room
    int cell_w, cell_h;            // 0 when the terminal does not say
};

Layout layout() {
    winsize ws = {};
    if (ioctl(tty, TIOCGWINSZ, &ws) != 0 || !ws.ws_col || !ws.ws_row) ws.ws_col = 80, ws.ws_row = 24;
    Layout l = {ws.ws_col, ws.ws_row, 0, 1, 0, 0, ws.ws_xpixel / ws.ws_col, ws.ws_ypixel / ws.ws_row};
    // A text row above and below; sixels may run a little past their last
    // row, so one more row is kept free for them not to scroll the screen.
    int room = l.rows - 2 - (pixel_mode == CHAFA_PIXEL_MODE_SIXELS);
    if (room < 1) return l;
    // Cells are taken as twice as high as wide when the terminal does not say.
    double aspect = l.cell_w && l.cell_h ? (double)l.cell_h / l.cell_w : 2.0;
    double ratio = (double)SCREEN_W * aspect / (double)SCREEN_H;  // width over height, in cells
    l.width = l.cols;
    l.height = (int)(l.width / ratio + 0.5);
    if (l.height > room) {
        l.height = room;
        l.width = std::min(l.cols, (int)(l.height * ratio + 0.5));
    }
    l.height = std::max(l.height, 1);
    l.width = std::max(l.width, 1);
    l.left = (l.cols - l.width) / 2;
    l.top = 1 + (room - l.height) / 2;
    return l;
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
int background_of(const ScreenText &t) {
    int count[COLOURS] = {};
    Box b = box_of(t);
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) ++count[pixels[y * SCREEN_W + x]];
    count[t.colour] = 0;
    int best = t.colour;
    for (int c = 0; c < COLOURS; ++c)
        if (count[c] > (best == t.colour ? 0 : count[best])) best = c;
    return best;
}

// The screen scaled to w x h pixels, RGBA. Scaling down, a block that holds
// anything but the background takes its commonest other colour, so that a
// line one pixel wide never vanishes.
void reduce(const unsigned char *src, int w, int h, std::vector<unsigned char> &rgba) {
    int total[COLOURS] = {};
    for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) ++total[src[i]];
    int background = (int)(std::max_element(total, total + COLOURS) - total);
    rgba.resize((size_t)w * h * 4);
    for (int oy = 0; oy < h; ++oy) {
        int y0 = oy * SCREEN_H / h, y1 = std::max(y0 + 1, (oy + 1) * SCREEN_H / h);
        for (int ox = 0; ox < w; ++ox) {
            int x0 = ox * SCREEN_W / w, x1 = std::max(x0 + 1, (ox + 1) * SCREEN_W / w);
            int count[COLOURS] = {};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) ++count[src[y * SCREEN_W + x]];
            int c = background;
            count[background] = 0;
            for (int k = 0; k < COLOURS; ++k)
                if (count[k] > (c == background ? 0 : count[c])) c = k;
            unsigned char *p = &rgba[((size_t)oy * w + ox) * 4];
            p[0] = palette[c][0], p[1] = palette[c][1], p[2] = palette[c][2], p[3] = 255;
        }
    }
}

// The picture drawn by chafa: in symbols each cell shows 2 x 2 blocks of the
// screen exactly, as quadrant characters; in pixels the terminal shows it
// at the size of the cells it covers.
void picture(std::string &out, const Layout &l, const unsigned char *src) {
    bool symbols = pixel_mode == CHAFA_PIXEL_MODE_SYMBOLS || !l.cell_w || !l.cell_h;
    std::vector<unsigned char> image;
    int w, h;
    if (symbols) {
        std::vector<unsigned char> blocks;
        reduce(src, 2 * l.width, 2 * l.height, blocks);
        w = 8 * l.width, h = 8 * l.height;
        image.resize((size_t)w * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                memcpy(&image[((size_t)y * w + x) * 4], &blocks[((size_t)(y / 4) * 2 * l.width + x / 4) * 4], 4);
    } else {
        w = l.width * l.cell_w, h = l.height * l.cell_h;
        reduce(src, w, h, image);
    }

    ChafaCanvasConfig *config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, l.width, l.height);
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    if (symbols) {
        chafa_canvas_config_set_canvas_mode(config, canvas_mode);
        // Without colours the picture's dark lines are the terminal's text.
        chafa_canvas_config_set_fg_color(config, 0x000000);
        chafa_canvas_config_set_bg_color(config, 0xffffff);
        ChafaSymbolMap *map = chafa_symbol_map_new();
        chafa_symbol_map_add_by_tags(map, utf8 ? (ChafaSymbolTags)(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                                                    CHAFA_SYMBOL_TAG_QUAD | CHAFA_SYMBOL_TAG_HALF)
                                               : CHAFA_SYMBOL_TAG_ASCII);
        chafa_canvas_config_set_symbol_map(config, map);
        chafa_symbol_map_unref(map);
    } else {
        chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
        chafa_canvas_config_set_pixel_mode(config, pixel_mode);
        chafa_canvas_config_set_cell_geometry(config, l.cell_w, l.cell_h);
    }
    ChafaCanvas *canvas = chafa_canvas_new(config);
    chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, image.data(), w, h, w * 4);
    GString *text = chafa_canvas_print(canvas, info);

    if (symbols) {
        // Row by row, each placed on its own: chafa ends rows with a newline.
        const char *s = text->str, *end = s + text->len;
        for (int row = 0; row < l.height && s < end; ++row) {
            const char *nl = (const char *)memchr(s, '\n', end - s);
            if (!nl) nl = end;
            cursor_to(out, l.left, l.top + row);
            out.append(s, nl);
            s = nl + 1;
        }
    } else {
        if (pixel_mode == CHAFA_PIXEL_MODE_KITTY) out += kitty_delete;
        cursor_to(out, l.left, l.top);
        out.append(text->str, text->len);
    }
    g_string_free(text, TRUE);
    chafa_canvas_unref(canvas);
    chafa_canvas_config_unref(config);
}

// A text row: the texts on the upper or lower half of the screen, placed
// as on the screen across the picture's width, which takes the colour
// behind the first of them.
void text_row(std::string &out, const Layout &l, int row, bool upper) {
    struct Cell {
        char c;
        int fg, bg;  // palette indices; -1 for the terminal's own
    };
    std::vector<Cell> cells(l.cols, Cell{' ', -1, -1});
    bool first = true;
    for (const ScreenText &t : texts) {
        if ((t.y < SCREEN_H / 2) != upper) continue;
        int bg = background_of(t);
        if (first) std::fill(cells.begin() + l.left, cells.begin() + l.left + l.width, Cell{' ', bg, bg});
        first = false;
        int len = std::min((int)strlen(t.text), l.cols);
        int col = std::max(0, std::min(l.left + t.x * l.width / SCREEN_W, l.cols - len));
        for (int i = 0; i < len; ++i) {
            unsigned char c = t.text[i];
            cells[col + i] = Cell{c >= 32 && c < 127 ? (char)c : '?', t.colour, bg};
        }
    }
    cursor_to(out, 0, row);
    out += "\033[0m\033[2K";
    int from = 0, to = l.cols;
    while (from < to && cells[from].fg < 0) ++from;
    while (to > from && cells[to - 1].fg < 0) --to;
    if (from == to) return;
    cursor_to(out, from, row);
    int fg = -1, bg = -1;
    for (int col = from; col < to; ++col) {
        const Cell &c = cells[col];
        if (c.fg != fg || c.bg != bg) {
            if (c.fg < 0)
                out += "\033[0m";
            else
                colours(out, c.fg, c.bg);
            fg = c.fg, bg = c.bg;
        }
        out += c.c;
    }
    out += "\033[0m";
}

// Everything on the terminal: the two text rows and the picture.
void draw() {
    if (!shown || !entered) return;
    Layout l = layout();
    // The texts are shown as text; in the picture the colour behind each
    // one takes its place.
    static unsigned char plain[SCREEN_W * SCREEN_H];
    memcpy(plain, pixels, sizeof plain);
    for (const ScreenText &t : texts) {
        int bg = background_of(t);
        Box b = box_of(t);
        for (int y = b.top; y < b.bottom; ++y) memset(plain + y * SCREEN_W + b.left, bg, std::max(0, b.right - b.left));
    }
    std::string out;
    for (int row = 1; row < l.rows - 1; ++row) {
        cursor_to(out, 0, row);
        out += "\033[0m\033[2K";
    }
    if (l.height) picture(out, l, plain);
    text_row(out, l, 0, true);
    if (l.rows > 1) text_row(out, l, l.rows - 1, false);
    write_all(out.data(), out.size());
}

// Ctrl-Z: the terminal as it was while the program is stopped, then back.
void suspend() {
    leave();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    // Continued: the settings may have changed meanwhile.
    catch_signal(SIGTSTP, on_wake);
    tcgetattr(tty, &saved);
    enter();
}

long long ms_since(const timespec &t) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - t.tv_sec) * 1000LL + (now.tv_nsec - t.tv_nsec) / 1000000;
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
    detect();
    decoder = key_decoder(saved.c_cc[VEOF]);
    keys.clear();
    ended = shown = false;
    catch_all(crash_signals, std::size(crash_signals), crash_old, on_crash);
    catch_all(wake_signals, std::size(wake_signals), wake_old, on_wake);
    enter();
    return 1;
}

void present_terminal(const Screen *screen) {
    memcpy(pixels, screen->pixels, sizeof pixels);
    memcpy(palette, screen->palette, sizeof palette);
    texts.assign(screen->texts, screen->texts + screen->ntexts);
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
            if (got > 0) draw();
        }
        if (fds[0].revents) {
            unsigned char buf[256];
            ssize_t got = read(tty, buf, sizeof buf);
            if (got > 0) {
                for (ssize_t i = 0; i < got; ++i) key_feed(decoder, buf[i], keys);
                clock_gettime(CLOCK_MONOTONIC, &last_byte);
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                ended = true;  // end of file or hang-up
            }
        }
    }
}

void close_terminal(void) {
    leave();
    release_all(wake_signals, std::size(wake_signals), wake_old);
    release_all(crash_signals, std::size(crash_signals), crash_old);
    for (int &fd : wake_pipe) close(fd), fd = -1;
    close(tty);
    tty = -1;
    chafa_term_info_unref(info);
    info = nullptr;
    texts.clear();
    keys.clear();
}

}  // namespace

extern const Display terminal_display = {"terminal", open_terminal, present_terminal, key_terminal,
                                         close_terminal};
