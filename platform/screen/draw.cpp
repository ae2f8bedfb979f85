// Drawing on the framebuffer: bars, lines, rectangles and text in the
// current colours and line style, and the texts still on the screen.
#include "draw.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "graphics.h"

namespace {

unsigned char pixels[SCREEN_W * SCREEN_H];
Driver driver;
int colour, fill_colour;
bool dotted;
bool changed;

enum { MAX_TEXTS = 16 };
ScreenText texts[MAX_TEXTS];
int ntexts;

// Coordinates reach the library as 16-bit integers: a larger int wraps, as
// the original machine's int did.
int wrap16(int v) { return (int16_t)v; }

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

}  // namespace

void draw_start(const Driver &d) {
    driver = d;
    memset(pixels, 0, sizeof pixels);
    ntexts = 0;
    colour = 15;
    fill_colour = 15;
    dotted = false;
    changed = false;
}

Screen draw_screen(void) { return Screen{pixels, driver.palette, texts, ntexts}; }

bool draw_changed(void) {
    bool was = changed;
    changed = false;
    return was;
}

int getmaxx(void) { return SCREEN_W - 1; }
int getmaxy(void) { return SCREEN_H - 1; }
int textheight(const char *) { return GLYPH_SIZE; }

void setfillstyle(int, int c) { fill_colour = c & (COLOURS - 1); }
void setcolor(int c) { colour = c & (COLOURS - 1); }
void setlinestyle(int style, unsigned, int) { dotted = style == DOTTED_LINE; }

void bar(int left, int top, int right, int bottom) {
    left = wrap16(left), top = wrap16(top), right = wrap16(right), bottom = wrap16(bottom);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    forget_texts(left, top, right, bottom);
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, SCREEN_W - 1), bottom = std::min(bottom, SCREEN_H - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) pixels[y * SCREEN_W + x] = fill_colour;
    changed = true;
}

// Bresenham's line, both ends included: the pixel k steps along the longer
// axis from the first end lies floor((2*k*minor + major) / (2*major)) steps
// along the shorter one. The dot pattern starts afresh at the first end.
void line(int xa, int ya, int xb, int yb) {
    xa = wrap16(xa), ya = wrap16(ya), xb = wrap16(xb), yb = wrap16(yb);
    long adx = std::abs(xb - xa), ady = std::abs(yb - ya);
    long sx = xa < xb ? 1 : -1, sy = ya < yb ? 1 : -1;
    bool x_major = adx >= ady;
    long major = std::max(adx, ady), minor = std::min(adx, ady);
    unsigned dots = dotted ? driver.dots : 0xFFFF;
    for (long k = 0; k <= major; ++k) {
        long m = major ? (2 * k * minor + major) / (2 * major) : 0;
        if (dots >> (15 - k % 16) & 1)
            plot(xa + sx * (x_major ? k : m), ya + sy * (x_major ? m : k), colour);
    }
    changed = true;
}

void rectangle(int left, int top, int right, int bottom) {
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, top);
}

void outtextxy(int x, int y, const char *text) {
    x = wrap16(x), y = wrap16(y);
    remember_text(x, y, text);
    for (const unsigned char *c = (const unsigned char *)text; *c; ++c, x += GLYPH_SIZE)
        for (int row = 0; row < GLYPH_SIZE; ++row)
            for (int col = 0; col < GLYPH_SIZE; ++col)
                if (driver.glyphs[*c][row] >> (7 - col) & 1) plot(x + col, y + row, colour);
    changed = true;
}

int getpixel(int x, int y) {
    return x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H ? pixels[y * SCREEN_W + x] : 0;
}
