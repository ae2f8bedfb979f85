// Animated GIF files made in memory: what each frame holds, the LZW
// compression and the file's blocks.
#include "gif.h"

#include <algorithm>
#include <cstring>

namespace {

enum {
    MAX_CODES = 4096,  // codes of at most 12 bits
    NONE = -1,         // no transparent index
};

void put16(Bytes &out, int v) {
    out.push_back(v & 255);
    out.push_back(v >> 8 & 255);
}

// The LZW codes, packed low bit first into sub-blocks of at most 255 bytes.
struct Codes {
    Bytes &out;
    uint8_t block[255];
    int used = 0;
    uint32_t bits = 0;
    int nbits = 0;

    explicit Codes(Bytes &to) : out(to) {}

    void put(int code, int size) {
        bits |= (uint32_t)code << nbits;
        for (nbits += size; nbits >= 8; nbits -= 8, bits >>= 8) byte(bits & 255);
    }
    void byte(uint8_t b) {
        block[used++] = b;
        if (used == sizeof block) flush();
    }
    void flush() {
        if (!used) return;
        out.push_back(used);
        out.insert(out.end(), block, block + used);
        used = 0;
    }
    void end() {
        if (nbits) byte(bits & 255);
        flush();
        out.push_back(0);
    }
};

// A frame: the rectangle of the picture it holds and, when it has a
// transparent index, the picture before, whose pixels that stay as they were
// may be written as that index.
struct Frame {
    const unsigned char *pixels, *before;
    int stride;  // the picture's width, of which the frame holds a rectangle
    int x, y, w, h;
    int transparent;  // or NONE
    int min_size;     // the LZW minimum code size: every index written is below 1 << min_size
};

// The frame's pixels' LZW compression. Each string of the table is a code
// and its children by the next pixel; a new string gets the next code until
// 4095, when the table starts afresh after a clear code. A pixel that may be
// transparent continues the string with whichever of its two indices the
// table has, and else goes on as the pixel before it went: as itself after
// a pixel written as itself, as transparent after one written so.
void compress(Bytes &out, const Frame &f) {
    const int clear = 1 << f.min_size, end = clear + 1, t = f.transparent;
    std::vector<int16_t> child(MAX_CODES * clear, -1);  // child[clear * code + pixel]
    Codes codes(out);
    int size = f.min_size + 1, next = end + 1;
    codes.put(clear, size);
    int prefix = -1, last = -1;  // the string so far; the index its last pixel was written as
    for (int y = f.y; y < f.y + f.h; ++y) {
        const unsigned char *row = f.pixels + (size_t)y * f.stride;
        const unsigned char *was = f.before ? f.before + (size_t)y * f.stride : nullptr;
        for (int x = f.x; x < f.x + f.w; ++x) {
            int c = row[x] & (COLOURS - 1), as = c;
            bool either = was && (was[x] & (COLOURS - 1)) == c;
            if (either && last != c) as = t;  // so too when c is beyond the codes: last never is
            if (prefix < 0) {
                prefix = last = as;
                continue;
            }
            int16_t *string = &child[clear * prefix + as];
            if (either && *string < 0) {
                int other = as == t ? c : t;
                if (other < clear && child[clear * prefix + other] >= 0) as = other;
                string = &child[clear * prefix + as];
            }
            last = as;
            if (*string >= 0) {
                prefix = *string;
                continue;
            }
            codes.put(prefix, size);
            *string = next;
            if (next >= 1 << size) ++size;  // the code just given needs one more bit
            if (++next == MAX_CODES) {
                codes.put(clear, size);
                size = f.min_size + 1;
                next = end + 1;
                std::fill(child.begin(), child.end(), -1);
            }
            prefix = as;
        }
    }
    codes.put(prefix, size);
    // A clear before the end, so that the end code's size is known whatever
    // the decoder's table holds.
    codes.put(clear, size);
    codes.put(end, f.min_size + 1);
    codes.end();
}

// The LZW minimum code size for indices up to most: at least 2.
int min_size_for(int most) {
    int size = 2;
    while (most >> size) ++size;
    return size;
}

// The highest index in the frame's rectangle.
int highest(const Frame &f) {
    int most = 0;
    for (int y = f.y; y < f.y + f.h; ++y) {
        const unsigned char *row = f.pixels + (size_t)y * f.stride + f.x;
        most = std::max(most, *std::max_element(row, row + f.w) & (COLOURS - 1));
    }
    return most;
}

// The frame's blocks: the graphic control extension (the delay, the
// transparent index, and that the frame stays to be drawn over), the image
// descriptor in the global colours, and the compressed pixels.
Bytes frame_blocks(const Frame &f, const Bytes &compressed, int delay) {
    Bytes out = {0x21, 0xF9, 4, (uint8_t)(1 << 2 | (f.transparent != NONE))};
    put16(out, delay);
    out.push_back(f.transparent != NONE ? f.transparent : 0);
    out.push_back(0);
    out.push_back(0x2C);
    put16(out, f.x);
    put16(out, f.y);
    put16(out, f.w);
    put16(out, f.h);
    out.push_back(0);
    out.push_back(f.min_size);
    out.insert(out.end(), compressed.begin(), compressed.end());
    return out;
}

// The frame after before, of pictures width x height: the rectangle where
// the pixels differ, one pixel when none does. The smaller of that rectangle
// whole and, when some index is drawn nowhere in it, the one with that index
// transparent.
Bytes next_frame(const unsigned char *pixels, const unsigned char *before, int width, int height, int delay) {
    int top = height, bottom = -1, left = width, right = -1;
    bool drawn[COLOURS] = {};
    for (int y = 0; y < height; ++y) {
        const unsigned char *row = pixels + (size_t)y * width, *was = before + (size_t)y * width;
        if (!memcmp(row, was, width)) continue;
        top = std::min(top, y);
        bottom = y;
        for (int x = 0; x < width; ++x)
            if (row[x] != was[x]) {
                drawn[row[x] & (COLOURS - 1)] = true;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    }
    Frame whole = {pixels, nullptr, width, 0, 0, 1, 1, NONE, 2};
    if (bottom >= 0) whole = {pixels, nullptr, width, left, top, right - left + 1, bottom - top + 1, NONE, 2};
    whole.min_size = min_size_for(highest(whole));
    Bytes plain;
    compress(plain, whole);
    Frame see_through = whole;
    see_through.transparent = (int)(std::find(drawn, drawn + COLOURS, false) - drawn);
    if (bottom < 0 || see_through.transparent == COLOURS) return frame_blocks(whole, plain, delay);
    see_through.before = before;
    int most = see_through.transparent;
    for (int c = 0; c < COLOURS; ++c)
        if (drawn[c]) most = std::max(most, c);
    see_through.min_size = min_size_for(most);
    Bytes through;
    compress(through, see_through);
    return through.size() < plain.size() ? frame_blocks(see_through, through, delay) : frame_blocks(whole, plain, delay);
}

}  // namespace

Bytes gif_head(const unsigned char (*palette)[3], int width, int height) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, width);
    put16(out, height);
    out.push_back(0x80 | 7 << 4 | 3);  // a global colour table of 16, 8 bits a colour
    out.push_back(0);                  // background colour
    out.push_back(0);                  // square pixels
    for (int i = 0; i < COLOURS; ++i) out.insert(out.end(), palette[i], palette[i] + 3);
    // The NETSCAPE2.0 extension: loop, 0 times more meaning for ever.
    const uint8_t loop[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    out.insert(out.end(), loop, loop + sizeof loop);
    return out;
}

Bytes gif_frame(GifFrames &frames, const unsigned char *pixels, int delay) {
    Bytes out;
    if (frames.shown.empty()) {
        Frame f = {pixels, nullptr, frames.width, 0, 0, frames.width, frames.height, NONE, 2};
        f.min_size = min_size_for(highest(f));
        Bytes compressed;
        compress(compressed, f);
        out = frame_blocks(f, compressed, delay);
        frames.shown.resize((size_t)frames.width * frames.height);
    } else {
        out = next_frame(pixels, frames.shown.data(), frames.width, frames.height, delay);
    }
    memcpy(frames.shown.data(), pixels, frames.shown.size());
    return out;
}

Bytes gif_tail(void) { return {0x3B}; }

Bytes gif(const unsigned char *const *pictures, int n, const unsigned char (*palette)[3], int delay, int width,
          int height) {
    Bytes out = gif_head(palette, width, height);
    GifFrames frames{{}, width, height};
    for (int i = 0; i < n; ++i) {
        Bytes frame = gif_frame(frames, pictures[i], delay);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    Bytes tail = gif_tail();
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}
