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

// The blends of both axes of an enlarged output w x h, in the scratch.
void blends(int w, int h) {
    scratch.across.resize(w), scratch.down.resize(h);
    axis_blends(w, SCREEN_W, scratch.across.data());
    axis_blends(h, SCREEN_H, scratch.down.data());
}

bool enlarged(int w, int h) { return w >= SCREEN_W && h >= SCREEN_H; }

// Writes the outputs in o, out holding o from its top left pixel.
void enlarge(const unsigned char *pixels, const uint32_t *rgb, uint32_t *out, int pitch, int w, int h, ScaleRect o) {
    blends(w, h);
    std::vector<Blend> &across = scratch.across, &down = scratch.down;
    std::vector<uint32_t> *rows = scratch.rows;
    rows[0].resize(w), rows[1].resize(w);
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
        uint32_t *line = out + (size_t)(y - o.y0) * pitch;
        const unsigned char *upper = pixels + b.first * SCREEN_W;
        if (!b.mix || !memcmp(upper + c0, upper + SCREEN_W + c0, c1 - c0)) {
            memcpy(line, row(b.first) + o.x0, span);
            continue;
        }
        const uint32_t *top = row(b.first);
        const uint32_t *bottom = row(b.first + 1);
        for (int x = o.x0; x < o.x1; ++x)
            line[x - o.x0] = top[x] == bottom[x] ? top[x] : blend(top[x], bottom[x], b.mix);
    }
}

// Makes the picture smaller than the screen, in the palette's colours: the
// outputs in o, out holding o from its top left pixel.
void shrink(const unsigned char *pixels, const uint32_t *rgb, uint32_t *out, int pitch, int w, int h, ScaleRect o) {
    std::vector<unsigned char> &indices = scratch.indices;
    indices.resize((size_t)w * h);
    reduce_screen(pixels, w, h, indices.data(), w);
    for (int y = o.y0; y < o.y1; ++y, out += pitch)
        for (int x = o.x0; x < o.x1; ++x) out[x - o.x0] = rgb[indices[(size_t)y * w + x]];
}

}  // namespace

ScaleRect rgb_scale_outputs(int w, int h, ScaleRect part) {
    if (part.x0 >= part.x1 || part.y0 >= part.y1) return ScaleRect{0, 0, 0, 0};
    if (!enlarged(w, h)) return ScaleRect{0, 0, w, h};
    blends(w, h);
    ScaleRect o;
    outputs_showing(scratch.across, part.x0, part.x1, o.x0, o.x1);
    outputs_showing(scratch.down, part.y0, part.y1, o.y0, o.y1);
    return o;
}

void rgb_scale_box(const unsigned char *pixels, const uint32_t *colours, uint32_t *out, int pitch, int w, int h,
                   ScaleRect box) {
    box = ScaleRect{std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, w), std::min(box.y1, h)};
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return;
    if (enlarged(w, h))
        enlarge(pixels, colours, out, pitch, w, h, box);
    else
        shrink(pixels, colours, out, pitch, w, h, box);
}

ScaleRect rgb_scale_part(const unsigned char *pixels, const uint32_t *colours, uint32_t *out, int pitch, int w, int h,
                         ScaleRect part) {
    ScaleRect o = rgb_scale_outputs(w, h, part);
    if (o.x0 < o.x1 && o.y0 < o.y1) rgb_scale_box(pixels, colours, out + (size_t)o.y0 * pitch + o.x0, pitch, w, h, o);
    return o;
}

void rgb_scale(const unsigned char *pixels, const unsigned char (*palette)[3], uint32_t *out, int pitch, int w,
               int h) {
    uint32_t rgb[COLOURS];
    for (int c = 0; c < COLOURS; ++c) rgb[c] = (uint32_t)palette[c][0] << 16 | palette[c][1] << 8 | palette[c][2];
    rgb_scale_part(pixels, rgb, out, pitch, w, h, ScaleRect{0, 0, SCREEN_W, SCREEN_H});
}
