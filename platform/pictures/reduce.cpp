// The screen reduced without losing a line.
#include "reduce.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int commonest_colour(const unsigned char *pixels) {
    int total[COLOURS] = {};
    for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) ++total[pixels[i]];
    return (int)(std::max_element(total, total + COLOURS) - total);
}

// Both scalings: without broken, every pixel counts as on a solid line.
void scale(const unsigned char *pixels, int bg, const unsigned char *broken, const unsigned char *lighter, int w,
            int h, unsigned char *out, int pitch) {
    // Output column ox stands for screen columns xs[ox] up to xs[ox + 1], at least one.
    std::vector<int> xs(w + 1);
    for (int ox = 0; ox <= w; ++ox) xs[ox] = ox * SCREEN_W / w;
    int last_y0 = -1, last_y1 = -1;
    for (int oy = 0; oy < h; ++oy) {
        int y0 = oy * SCREEN_H / h, y1 = std::max(y0 + 1, (oy + 1) * SCREEN_H / h);
        unsigned char *row = out + (size_t)oy * pitch;
        if (y0 == last_y0 && y1 == last_y1) {  // made larger: the row above again
            memcpy(row, row - pitch, w);
            continue;
        }
        last_y0 = y0, last_y1 = y1;
        for (int ox = 0; ox < w; ++ox) {
            int x0 = xs[ox], x1 = std::max(x0 + 1, xs[ox + 1]);
            if (x1 - x0 == 1 && y1 - y0 == 1) {
                row[ox] = pixels[y0 * SCREEN_W + x0];
                continue;
            }
            unsigned present = 0, solid = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    unsigned bit = 1u << pixels[y * SCREEN_W + x];
                    present |= bit;
                    if (!broken || !broken[y * SCREEN_W + x]) solid |= bit;
                }
            bool holds_bg = present >> bg & 1;
            present &= ~(1u << bg);
            if (!present) {
                row[ox] = bg;
                continue;
            }
            // Solid lines go before broken ones, where they cross.
            unsigned candidates = solid & present ? solid & present : present;
            int c = __builtin_ctz(candidates);
            if (candidates & (candidates - 1)) {
                int count[COLOURS] = {};
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) ++count[pixels[y * SCREEN_W + x]];
                for (int k = c + 1; k < COLOURS; ++k)
                    if (candidates >> k & 1 && count[k] > count[c]) c = k;
            }
            row[ox] = solid >> c & 1 || !holds_bg ? c : lighter[c];
        }
    }
}

// A pixel on a solid line has at least five of its colour within two pixels
// each way, one for each step along the line; one on a dotted line (two
// pixels on, two off) has two or three.
enum { SOLID_NEIGHBOURS = 4 };

void mark_broken(ScreenLook &look) {
    const unsigned char *p = look.pixels;
    memset(look.broken, 0, sizeof look.broken);
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x) {
            int c = p[y * SCREEN_W + x];
            if (c == look.background) continue;
            int same = 0;
            for (int v = std::max(0, y - 2); v <= std::min(SCREEN_H - 1, y + 2); ++v)
                for (int u = std::max(0, x - 2); u <= std::min(SCREEN_W - 1, x + 2); ++u) same += p[v * SCREEN_W + u] == c;
            look.broken[y * SCREEN_W + x] = same < SOLID_NEIGHBOURS;
        }
}

}  // namespace

void reduce_screen(const unsigned char *pixels, int w, int h, unsigned char *out, int pitch) {
    scale(pixels, commonest_colour(pixels), nullptr, nullptr, w, h, out, pitch);
}

void look_at(ScreenLook &look, const unsigned char *pixels, const unsigned char (*palette)[3]) {
    look.pixels = pixels;
    look.palette = palette;
    look.background = commonest_colour(pixels);
    for (int c = 0; c < COLOURS; ++c) {
        const unsigned char *a = palette[c], *b = palette[look.background];
        const unsigned char half[3] = {(unsigned char)((a[0] + b[0]) / 2), (unsigned char)((a[1] + b[1]) / 2),
                                       (unsigned char)((a[2] + b[2]) / 2)};
        // The colour itself where it is as near as any.
        int best = nearest_colour(half, palette, COLOURS);
        look.lighter[c] = rgb_distance(palette[c], half) == rgb_distance(palette[best], half) ? c : best;
    }
    mark_broken(look);
}

void scale_screen_look(const ScreenLook &look, int w, int h, unsigned char *out, int pitch) {
    scale(look.pixels, look.background, look.broken, look.lighter, w, h, out, pitch);
}

int rgb_distance(const unsigned char *a, const unsigned char *b) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d += (a[k] - b[k]) * (a[k] - b[k]);
    return d;
}

int nearest_colour(const unsigned char *rgb, const unsigned char (*table)[3], int n) {
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (rgb_distance(rgb, table[i]) < rgb_distance(rgb, table[best])) best = i;
    return best;
}
