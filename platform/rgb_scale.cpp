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
    return rb | g;
}

void enlarge(const unsigned char *pixels, const uint32_t *rgb, uint32_t *out, int pitch, int w, int h) {
    std::vector<Blend> &across = scratch.across, &down = scratch.down;
    std::vector<uint32_t> *rows = scratch.rows;
    across.resize(w), down.resize(h), rows[0].resize(w), rows[1].resize(w);
    axis_blends(w, SCREEN_W, across.data());
    axis_blends(h, SCREEN_H, down.data());
    int held[2] = {-1, -1};
    auto row = [&](int y) -> const uint32_t * {
        std::vector<uint32_t> &r = rows[y & 1];
        if (held[y & 1] == y) return r.data();
        const unsigned char *src = pixels + y * SCREEN_W;
        for (int x = 0; x < w; ++x) {
            Blend b = across[x];
            r[x] = b.mix ? blend(rgb[src[b.first]], rgb[src[b.first + 1]], b.mix) : rgb[src[b.first]];
        }
        held[y & 1] = y;
        return r.data();
    };
    for (int y = 0; y < h; ++y, out += pitch) {
        Blend b = down[y];
        const uint32_t *top = row(b.first);
        if (!b.mix) {
            memcpy(out, top, sizeof *out * w);
            continue;
        }
        const uint32_t *bottom = row(b.first + 1);
        for (int x = 0; x < w; ++x) out[x] = blend(top[x], bottom[x], b.mix);
    }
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

void rgb_scale(const unsigned char *pixels, const unsigned char (*palette)[3], uint32_t *out, int pitch, int w,
               int h) {
    uint32_t rgb[COLOURS];
    for (int c = 0; c < COLOURS; ++c) rgb[c] = (uint32_t)palette[c][0] << 16 | palette[c][1] << 8 | palette[c][2];
    if (w < SCREEN_W || h < SCREEN_H)
        shrink(pixels, rgb, out, pitch, w, h);
    else
        enlarge(pixels, rgb, out, pitch, w, h);
}
