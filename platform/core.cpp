// The screen: framebuffer, drawing state and rasterizer, the key wait that
// presents and records the screen, and the choice of display.
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "driver_file.h"
#include "graphics.h"
#include "platform.h"
#include "record.h"

namespace {

unsigned char pixels[SCREEN_W * SCREEN_H];
Driver driver;
int result = GR_OK;

int colour, fill_colour;
bool dotted;

enum { MAX_TEXTS = 16 };
ScreenText texts[MAX_TEXTS];
int ntexts;

const Display *chosen;   // set by --display or platform_use; null means auto
const char *not_built;   // --display named a display left out of this build
const Display *display;  // the open display
bool drawn;              // something was drawn since the screen was last shown
std::string record_dir;

int signal_pipe[2] = {-1, -1};

void on_signal(int sig) {
    unsigned char byte = sig;
    int saved = errno;
    if (write(signal_pipe[1], &byte, 1) < 0) {}  // a full pipe already holds a signal
    errno = saved;
}

const int caught_signals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction before[std::size(caught_signals)];  // put back at the end

// A hang-up ignored when the program started, as under nohup, stays ignored.
void catch_signals(bool on) {
    if (on && signal_pipe[0] < 0) {
        if (pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    }
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(caught_signals); ++i) {
        int sig = caught_signals[i];
        if (!on) {
            sigaction(sig, &before[i], nullptr);
        } else {
            sigaction(sig, nullptr, &before[i]);
            if (sig != SIGHUP || before[i].sa_handler != SIG_IGN) sigaction(sig, &action, nullptr);
        }
    }
}

int clamp16(int v) { return (int16_t)v; }

void plot(int x, int y, int c) {
    if (x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H) pixels[y * SCREEN_W + x] = c;
}

// Drops the texts that a filled rectangle paints over, wholly or in part.
void forget_texts(int left, int top, int right, int bottom) {
    int kept = 0;
    for (int i = 0; i < ntexts; ++i) {
        const ScreenText &t = texts[i];
        int t_right = t.x + GLYPH_SIZE * (int)strlen(t.text) - 1, t_bottom = t.y + GLYPH_SIZE - 1;
        bool covered = t.x <= right && t_right >= left && t.y <= bottom && t_bottom >= top;
        if (!covered) texts[kept++] = t;
    }
    ntexts = kept;
}

void remember_text(int x, int y, const char *text) {
    forget_texts(x, y, x + GLYPH_SIZE * (int)strlen(text) - 1, y + GLYPH_SIZE - 1);
    if (ntexts == MAX_TEXTS) {
        memmove(texts, texts + 1, sizeof texts[0] * (MAX_TEXTS - 1));
        --ntexts;
    }
    ScreenText &t = texts[ntexts++];
    t.x = x;
    t.y = y;
    t.colour = colour;
    snprintf(t.text, sizeof t.text, "%s", text);
}

// For each row of glyph bits, the bytes of the pixels it sets, leftmost
// pixel first in memory (x86-64 is little-endian).
constexpr auto glyph_masks = [] {
    std::array<uint64_t, 256> masks{};
    for (int bits = 0; bits < 256; ++bits)
        for (int col = 0; col < GLYPH_SIZE; ++col)
            if (bits >> (7 - col) & 1) masks[bits] |= uint64_t(0xFF) << (8 * col);
    return masks;
}();

Screen screen() { return Screen{pixels, driver.palette, texts, ntexts}; }

[[noreturn]] void quit(int status) {
    closegraph();
    exit(status);
}

// Writes the next picture of --record; a failure ends the program.
void record() {
#ifdef CLIPDEMO_RECORD
    static int recorded;
    if (record_dir.empty()) return;
    char why[512];
    Screen s = screen();
    if (!record_screen(record_dir.c_str(), ++recorded, &s, why, sizeof why)) {
        closegraph();
        fprintf(stderr, "clipdemo: cannot record the screen: %s\n", why);
        exit(1);
    }
#endif
}

const Display *const built_in[] = {
#ifdef CLIPDEMO_WINDOW
    &window_display,
#endif
#ifdef CLIPDEMO_TERMINAL
    &terminal_display,
#endif
    &headless_display,
};

const char *const known_displays[] = {"window", "terminal", "headless"};

// Opens the chosen display, or with auto the window, else the terminal when
// standard input and output are terminals.
const Display *open_display(std::string &why) {
    const char *reason = "";
    if (not_built) {
        why = std::string("the ") + not_built + " display is not built into this program";
        return nullptr;
    }
    if (chosen) {
        if (chosen->open(&reason)) return chosen;
        why = std::string("the ") + chosen->name + " display cannot open: " + reason;
        return nullptr;
    }
    why = "no display available";
    for (const Display *d : built_in) {
        if (!strcmp(d->name, "headless")) continue;
        if (!strcmp(d->name, "terminal") && !(isatty(0) && isatty(1))) {
            why += "; not a terminal";
            continue;
        }
        if (d->open(&reason)) return d;
        why += std::string("; ") + d->name + ": " + reason;
    }
#ifndef CLIPDEMO_WINDOW
    why += "; the window display is not built in";
#endif
#ifndef CLIPDEMO_TERMINAL
    why += "; the terminal display is not built in";
#endif
    why += " (choose one with --display=window, terminal or headless)";
    return nullptr;
}

}  // namespace

const char platform_usage[] =
    "  --display=NAME   where to show the screen: auto (default), window, terminal or\n"
    "                   headless (no screen; each byte of standard input is a key)\n"
    "  --record=DIR     write the screen at every key wait as DIR/0001.png, 0002.png, ...\n";

int platform_option(const char *arg) {
    if (!strncmp(arg, "--display=", 10)) {
        const char *name = arg + 10;
        not_built = nullptr;
        if (!strcmp(name, "auto")) {
            chosen = nullptr;
            return 1;
        }
        for (const Display *d : built_in)
            if (!strcmp(d->name, name)) {
                chosen = d;
                return 1;
            }
        for (const char *known : known_displays)
            if (!strcmp(known, name)) {
                chosen = nullptr;
                not_built = known;
                return 1;
            }
        fprintf(stderr, "clipdemo: unknown display '%s' in %s (see --help)\n", name, arg);
        return -1;
    }
    if (!strncmp(arg, "--record=", 9)) {
#ifndef CLIPDEMO_RECORD
        fprintf(stderr, "clipdemo: --record is not built in: this build has no libpng\n");
        return -1;
#endif
        if (!arg[9]) {
            fprintf(stderr, "clipdemo: --record needs a directory (see --help)\n");
            return -1;
        }
        record_dir = arg + 9;
        return 1;
    }
    return 0;
}

void platform_use(const Display *d) {
    chosen = d;
    not_built = nullptr;
}

int signal_fd(void) { return signal_pipe[0]; }

int take_signal(void) {
    unsigned char sig;
    return signal_pipe[0] >= 0 && read(signal_pipe[0], &sig, 1) == 1 ? sig : 0;
}

void initgraph(int *driver_id, int *mode, const char *path) {
    if (display) closegraph();
    if (*driver_id != VGA || *mode != VGAHI) {
        result = GR_DRIVER_INVALID;
        fprintf(stderr, "clipdemo: only the VGA 640x480 mode is supported\n");
        return;
    }
    std::string file = path && *path ? std::string(path) + "/" + driver_file_name : driver_file_name;
    char why[512];
    result = load_driver(file.c_str(), &driver, why, sizeof why);
    if (result != GR_OK) {
        fprintf(stderr, "clipdemo: %s\n", why);
        return;
    }
    std::string reason;
    catch_signals(true);
    display = open_display(reason);
    if (!display) {
        catch_signals(false);
        result = GR_NO_DISPLAY;
        fprintf(stderr, "clipdemo: %s\n", reason.c_str());
        return;
    }
    memset(pixels, 0, sizeof pixels);
    ntexts = 0;
    colour = 15;
    fill_colour = 15;
    dotted = false;
    drawn = false;
}

int graphresult(void) { return result; }

void closegraph(void) {
    if (!display) return;
    display->close();
    display = nullptr;
    catch_signals(false);
}

int getmaxx(void) { return SCREEN_W - 1; }
int getmaxy(void) { return SCREEN_H - 1; }
int textheight(const char *) { return GLYPH_SIZE; }

void setfillstyle(int, int c) { fill_colour = c & (COLOURS - 1); }
void setcolor(int c) { colour = c & (COLOURS - 1); }
void setlinestyle(int style, unsigned, int) { dotted = style == DOTTED_LINE; }

void bar(int left, int top, int right, int bottom) {
    left = clamp16(left), top = clamp16(top), right = clamp16(right), bottom = clamp16(bottom);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    forget_texts(left, top, right, bottom);
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, SCREEN_W - 1), bottom = std::min(bottom, SCREEN_H - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) pixels[y * SCREEN_W + x] = fill_colour;
    drawn = true;
}

// Bresenham's line, both ends included; the dot pattern starts afresh at the
// first end of every line. The pixel k steps along the longer axis from the
// first end lies floor((2*k*minor + major) / (2*major)) steps along the
// shorter one, so each pixel is found on its own, without a chain of error
// terms from pixel to pixel: the step redraw draws thousands at every key.
void line(int xa, int ya, int xb, int yb) {
    xa = clamp16(xa), ya = clamp16(ya), xb = clamp16(xb), yb = clamp16(yb);
    drawn = true;
    long adx = std::abs(xb - xa), ady = std::abs(yb - ya);
    long sx = xa < xb ? 1 : -1, sy = ya < yb ? 1 : -1;
    bool x_major = adx >= ady;
    long major = x_major ? adx : ady, minor = x_major ? ady : adx;
    if (major == 0) {
        plot(xa, ya, colour);
        return;
    }
    unsigned dots = dotted ? driver.dots : 0xFFFF;
    bool inside = std::min(xa, xb) >= 0 && std::max(xa, xb) < SCREEN_W && std::min(ya, yb) >= 0 &&
                  std::max(ya, yb) < SCREEN_H;
    if (!inside) {
        for (long k = 0; k <= major; ++k) {
            long m = (2 * k * minor + major) / (2 * major);
            long x = xa + sx * (x_major ? k : m), y = ya + sy * (x_major ? m : k);
            if (dots >> (15 - k % 16) & 1) plot(x, y, colour);
        }
        return;
    }
    // On the screen the numerator stays below 2^20 and the divisor below 2^11,
    // so multiplying by the reciprocal rounded up, 2^32 / divisor, errs by
    // less than 1 / (2 * divisor): too little to reach the next whole number.
    uint64_t reciprocal = ((uint64_t(1) << 32) + 2 * major - 1) / (2 * major);
    long major_step = x_major ? sx : sy * SCREEN_W, minor_step = x_major ? sy * SCREEN_W : sx;
    unsigned char *p = pixels + ya * SCREEN_W + xa;
    // The scaled quotient grows by the same amount at every step.
    uint64_t scaled = major * reciprocal, scaled_step = 2 * minor * reciprocal;
    if (dots == 0xFFFF) {
        for (long k = 0; k <= major; ++k, p += major_step, scaled += scaled_step)
            p[(long)(scaled >> 32) * minor_step] = colour;
        return;
    }
    for (long k = 0; k <= major; ++k, p += major_step, scaled += scaled_step)
        if (dots >> (15 - (k & 15)) & 1) p[(long)(scaled >> 32) * minor_step] = colour;
}

void rectangle(int left, int top, int right, int bottom) {
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, top);
}

void outtextxy(int x, int y, const char *text) {
    x = clamp16(x), y = clamp16(y);
    remember_text(x, y, text);
    uint64_t ink = 0x0101010101010101u * colour;
    for (const unsigned char *c = (const unsigned char *)text; *c; ++c, x += GLYPH_SIZE) {
        bool inside = x >= 0 && x + GLYPH_SIZE <= SCREEN_W && y >= 0 && y + GLYPH_SIZE <= SCREEN_H;
        for (int row = 0; row < GLYPH_SIZE; ++row) {
            unsigned bits = driver.glyphs[*c][row];
            if (!inside) {
                for (int col = 0; col < GLYPH_SIZE; ++col)
                    if (bits >> (7 - col) & 1) plot(x + col, y + row, colour);
                continue;
            }
            // All eight pixels of the row at once, through a byte mask.
            uint64_t eight;
            unsigned char *p = pixels + (y + row) * SCREEN_W + x;
            memcpy(&eight, p, 8);
            eight = (eight & ~glyph_masks[bits]) | (ink & glyph_masks[bits]);
            memcpy(p, &eight, 8);
        }
    }
    drawn = true;
}

int getpixel(int x, int y) {
    return x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H ? pixels[y * SCREEN_W + x] : 0;
}

void clrscr(void) {
    if (isatty(STDOUT_FILENO)) fputs("\033[H\033[2J", stdout);
}

int getch(void) {
    if (!display) quit(0);
    if (drawn) {
        Screen s = screen();
        display->present(&s);
        record();
        drawn = false;
    }
    int key = display->key();
    if (key < 0) quit(key == KEY_END ? 0 : -key);
    return key;
}
