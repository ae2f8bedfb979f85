// The screen scaled to any size in true colour: enlarged with the edges
// mixed, or reduced as the terminal display reduces it.
#include "rgb_scale.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "reduce.h"

namespace {

// Enlarging one axis of m pixels to n >= m: output pixel o covers
// [o * m / n, (o + 1) * m / n) of the source, at most one pixel wide, so it
// takes source pixel `first` and, when it straddles the edge to the next,
// `mix`/256 of pixel first + 1.
struct Blend {
    int first, mix;
};

void axis_blends(int n, int m, Blend *blends) {
    for (int o = 0; o < n; ++o) {
        long first = (long)o * m / n;
        long beyond = (long)(o + 1) * m - (first + 1) * n;  // past the edge, in 1/n source pixels
        int mix = beyond > 0 ? (int)((512 * beyond + m) / (2L * m)) : 0;
        if (mix == 256) ++first, mix = 0;
        blends[o] = Blend{(int)first, mix};
    }
}

// The scaling's working rows, kept from one picture to the next so that a
// window's pictures of one size allocate nothing. Never destroyed: the web
// page has pictures scaled after the program's exit has run the destructors.
struct Scratch {
    std::vector<Blend> across, down;
    std::vector<uint32_t> rows[2];  // a source row enlarged across, by the parity of its number
    std::vector<unsigned char> indices;  // the reduced picture, in palette indices
};
Scratch &scratch = *new Scratch;

uint32_t blend(uint32_t a, uint32_t b, unsigned mix) {
    uint32_t rb = ((a & 0xFF00FF) * (256 - mix) + (b & 0xFF00FF) * mix + 0x800080) >> 8 & 0xFF00FF;
    uint32_t g = ((a & 0x00FF00) * (256 - mix) + (b & 0x00FF00) * mix + 0x008000) >> 8 & 0x00FF00;
    return rb | g | (a & 0xFF000000);
}

// The outputs o0 <= o < o1 of an axis that show any of the source pixels
// s0 <= s < s1: an output shows `first` and, when it mixes, first + 1.
void outputs_showing(const std::vector<Blend> &blends, int s0, int s1, int &o0, int &o1) {
    int n = (int)blends.size();
    o0 = 0;
    while (o0 < n && blends[o0].first + (blends[o0].mix ? 1 : 0) < s0) ++o0;
    o1 = o0;
    while (o1 < n && blends[o1].first < s1) ++o1;
}

// Writes the outputs that show the screen's pixels in `part`, returning them.
ScaleRect enlarge(const unsigned char *pixels, const uint32_t *rgb, uint32_t *out, int pitch, int w, int h,
                  ScaleRect part) {
    std::vector<Blend> &across = scratch.across, &down = scratch.down;
    std::vector<uint32_t> *rows = scratch.rows;
    across.resize(w), down.resize(h), rows[0].resize(w), rows[1].resize(w);
    axis_blends(w, SCREEN_W, across.data());
    axis_blends(h, SCREEN_H, down.data());
    ScaleRect o;
    outputs_showing(across, part.x0, part.x1, o.x0, o.x1);
    outputs_showing(down, part.y0, part.y1, o.y0, o.y1);
    int held[2] = {-1, -1};
    // A run of equal screen pixels needs no mixing: an output between two
    // of them shows their colour.
    auto row = [&](int y) -> const uint32_t * {
        std::vector<uint32_t> &r = rows[y & 1];
        if (held[y & 1] == y) return r.data();
        const unsigned char *src = pixels + y * SCREEN_W;
        for (int x = o.x0; x < o.x1; ++x) {
            Blend b = across[x];
            unsigned char a = src[b.first];
            r[x] = b.mix && a != src[b.first + 1] ? blend(rgb[a], rgb[src[b.first + 1]], b.mix) : rgb[a];
        }
        held[y & 1] = y;
        return r.data();
    };
    // The screen columns the outputs show; two rows equal over them mix to
    // the one.
    int c0 = across[o.x0].first, c1 = std::min((int)SCREEN_W, across[o.x1 - 1].first + 2);
    size_t span = sizeof *out * (o.x1 - o.x0);
    for (int y = o.y0; y < o.y1; ++y) {
        Blend b = down[y];
        uint32_t *line = out + (size_t)y * pitch;
        const unsigned char *upper = pixels + b.first * SCREEN_W;
        if (!b.mix || !memcmp(upper + c0, upper + SCREEN_W + c0, c1 - c0)) {
            memcpy(line + o.x0, row(b.first) + o.x0, span);
            continue;
        }
        const uint32_t *top = row(b.first);
        const uint32_t *bottom = row(b.first + 1);
        for (int x = o.x0; x < o.x1; ++x) line[x] = top[x] == bottom[x] ? top[x] : blend(top[x], bottom[x], b.mix);
    }
    return o;
}

// Makes the picture smaller than the screen, in the palette's colours.
void shrink(const unsigned char *pixels, const uint32_t *rgb, uint32_t *out, int pitch, int w, int h) {
    std::vector<unsigned char> &indices = scratch.indices;
    indices.resize((size_t)w * h);
    reduce_screen(pixels, w, h, indices.data(), w);
    for (int y = 0; y < h; ++y, out += pitch)
        for (int x = 0; x < w; ++x) out[x] = rgb[indices[(size_t)y * w + x]];
}

}  // namespace

ScaleRect rgb_scale_part(const unsigned char *pixels, const uint32_t *colours, uint32_t *out, int pitch, int w, int h,
                         ScaleRect part) {
    if (part.x0 >= part.x1 || part.y0 >= part.y1) return ScaleRect{0, 0, 0, 0};
    if (w >= SCREEN_W && h >= SCREEN_H) return enlarge(pixels, colours, out, pitch, w, h, part);
    shrink(pixels, colours, out, pitch, w, h);
    return ScaleRect{0, 0, w, h};
}

void rgb_scale(const unsigned char *pixels, const unsigned char (*palette)[3], uint32_t *out, int pitch, int w,
               int h) {
    uint32_t rgb[COLOURS];
    for (int c = 0; c < COLOURS; ++c) rgb[c] = (uint32_t)palette[c][0] << 16 | palette[c][1] << 8 | palette[c][2];
    rgb_scale_part(pixels, rgb, out, pitch, w, h, ScaleRect{0, 0, SCREEN_W, SCREEN_H});
}
