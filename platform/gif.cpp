#include "gif.h"

#include <algorithm>

namespace {

enum {
    MIN_CODE_SIZE = 4,  // 16 colours
    CLEAR = 1 << MIN_CODE_SIZE,
    END = CLEAR + 1,
    MAX_CODES = 4096,  // codes of at most 12 bits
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

// The pixels' LZW compression. Each string of the table is a code and its
// children by the next pixel; a new string gets the next code until 4095,
// when the table starts afresh after a clear code.
void compress(Bytes &out, const unsigned char *pixels, int n) {
    std::vector<int16_t> child(MAX_CODES * CLEAR, -1);  // child[CLEAR * code + pixel]
    Codes codes(out);
    int size = MIN_CODE_SIZE + 1, next = END + 1;
    codes.put(CLEAR, size);
    int prefix = pixels[0] & (CLEAR - 1);
    for (int i = 1; i < n; ++i) {
        int c = pixels[i] & (CLEAR - 1);
        int16_t &string = child[CLEAR * prefix + c];
        if (string >= 0) {
            prefix = string;
            continue;
        }
        codes.put(prefix, size);
        string = next;
        if (next >= 1 << size) ++size;  // the code just given needs one more bit
        if (++next == MAX_CODES) {
            codes.put(CLEAR, size);
            size = MIN_CODE_SIZE + 1;
            next = END + 1;
            std::fill(child.begin(), child.end(), -1);
        }
        prefix = c;
    }
    codes.put(prefix, size);
    // A clear before the end, so that the end code's size is known whatever
    // the decoder's table holds.
    codes.put(CLEAR, size);
    codes.put(END, MIN_CODE_SIZE + 1);
    codes.end();
}

}  // namespace

Bytes gif_head(const unsigned char (*palette)[3]) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, SCREEN_W);
    put16(out, SCREEN_H);
    out.push_back(0x80 | 7 << 4 | (MIN_CODE_SIZE - 1));  // a global colour table of 16, 8 bits a colour
    out.push_back(0);                                    // background colour
    out.push_back(0);                                    // square pixels
    for (int i = 0; i < COLOURS; ++i) out.insert(out.end(), palette[i], palette[i] + 3);
    // The NETSCAPE2.0 extension: loop, 0 times more meaning for ever.
    const uint8_t loop[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    out.insert(out.end(), loop, loop + sizeof loop);
    return out;
}

Bytes gif_frame(const unsigned char *pixels, int delay) {
    // The graphic control extension: the delay; each frame replaces the last.
    Bytes out = {0x21, 0xF9, 4, 1 << 2};
    put16(out, delay);
    out.insert(out.end(), {0, 0});
    // The image, the whole screen, in the global colours.
    out.push_back(0x2C);
    put16(out, 0);
    put16(out, 0);
    put16(out, SCREEN_W);
    put16(out, SCREEN_H);
    out.push_back(0);
    out.push_back(MIN_CODE_SIZE);
    compress(out, pixels, SCREEN_W * SCREEN_H);
    return out;
}

Bytes gif_tail(void) { return {0x3B}; }

Bytes gif(const unsigned char *const *pictures, int n, const unsigned char (*palette)[3], int delay) {
    Bytes out = gif_head(palette);
    for (int i = 0; i < n; ++i) {
        Bytes frame = gif_frame(pictures[i], delay);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    Bytes tail = gif_tail();
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}
