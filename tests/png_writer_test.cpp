// The PNG writer and its deflate: the pictures read back by libpng, 4 bits a
// pixel, and a write that fails; each deflate stream read back by zlib's
// inflate, byte for byte; the Huffman codes' lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

#include "platform/pictures/deflate.h"
#include "platform/pictures/huffman.h"
#include "platform/pictures/png_writer.h"
#include "program.h"
#include "vga_palette.h"

namespace {

using Bytes = std::vector<unsigned char>;

bool append(void *to, const unsigned char *data, size_t n) {
    static_cast<std::string *>(to)->append((const char *)data, n);
    return true;
}

bool refuse(void *, const unsigned char *, size_t) { return false; }

unsigned colour(int c) { return vga_palette[c][0] << 16 | vga_palette[c][1] << 8 | vga_palette[c][2]; }

TEST(PngWriter, PicturesReadBackExactly) {
    struct Case {
        const char *what;
        int w, h, stride;
    } cases[] = {
        {"the screen", SCREEN_W, SCREEN_H, SCREEN_W},
        {"an odd width: the last byte's low half is padding", 33, 7, 33},
        {"rows apart in a wider picture", 20, 10, 64},
        {"one pixel", 1, 1, 1},
    };
    for (const Case &c : cases) {
        std::vector<unsigned char> pixels((size_t)c.stride * c.h, 99);  // beyond the colours between the rows
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) pixels[(size_t)y * c.stride + x] = (x * 7 + y * 3 + x * y) % COLOURS;
        std::string png;
        char why[200] = "";
        ASSERT_TRUE(write_png(pixels.data(), c.stride, c.w, c.h, vga_palette, append, &png, why, sizeof why))
            << c.what << ": " << why;
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(4, png[24]) << c.what << ": bits a pixel";
        EXPECT_EQ(3, png[25]) << c.what << ": palette indices";
        Picture p = read_png_data(png);
        ASSERT_EQ(c.w, p.width) << c.what;
        ASSERT_EQ(c.h, p.height) << c.what;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(colour(pixels[(size_t)y * c.stride + x]), p.at(x, y)) << c.what << " at " << x << "," << y;
    }
}

TEST(PngWriter, AWriteThatFailsSaysSo) {
    unsigned char pixels[4] = {1, 2, 3, 4};
    char why[200] = "";
    EXPECT_FALSE(write_png(pixels, 2, 2, 2, vga_palette, refuse, nullptr, why, sizeof why));
    EXPECT_STREQ("write failed", why);
}

// What zlib's inflate makes of a whole stream; false when it is not one
// stream, every byte of it used.
bool inflated(const Bytes &stream, Bytes &out) {
    z_stream z = {};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<unsigned char *>(stream.data());
    z.avail_in = (uInt)stream.size();
    int status = Z_OK;
    unsigned char buffer[16384];
    while (status == Z_OK) {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    return status == Z_STREAM_END && z.avail_in == 0;
}

// A picture's rows as the PNG writer gives them to deflate: each its filter
// byte and its pixels two a byte.
Bytes rows_of(const std::vector<unsigned char> &pixels, int w, int h) {
    size_t row = 1 + (size_t)(w + 1) / 2;
    Bytes out(row * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[row * y + 1 + x / 2] |= pixels[(size_t)y * w + x] << (x % 2 ? 0 : 4);
    return out;
}

// The pictures of seed 3's first cycle, recorded by the program and read
// back by libpng, as rows.
std::vector<Bytes> recorded_rows() {
    std::string dir = temp_dir();
    Outcome r = run_program({"--display=headless", "--seed=3", "--record=" + dir}, one_cycle);
    EXPECT_EQ(0, r.status) << r.err;
    std::vector<Bytes> rows;
    for (int n = 1; n <= 5; ++n) {
        Picture p = read_png(dir + "/000" + std::to_string(n) + ".png");
        EXPECT_EQ(SCREEN_W * SCREEN_H, (int)p.rgb.size()) << "picture " << n;
        std::vector<unsigned char> pixels(p.rgb.size());
        for (size_t i = 0; i < pixels.size(); ++i)
            for (int c = 0; c < COLOURS; ++c)
                if (colour(c) == p.rgb[i]) pixels[i] = c;
        rows.push_back(rows_of(pixels, p.width, p.height));
    }
    return rows;
}

Bytes random_bytes(size_t n, int values, unsigned seed) {
    std::mt19937 random(seed);
    Bytes out(n);
    for (unsigned char &b : out) b = random() % values;
    return out;
}

// The bytes of a stream that compresses nothing: a little more than the
// data, not twice as much.
size_t stored(size_t n) { return n + n / 1000 + 12; }

// zlib's own stream of the data at its most thorough.
size_t zlib_best(const Bytes &data) {
    uLongf n = compressBound((uLong)data.size());
    Bytes out(n);
    EXPECT_EQ(Z_OK, compress2(out.data(), &n, data.data(), (uLong)data.size(), Z_BEST_COMPRESSION));
    return n;
}

TEST(Deflate, StreamsInflateToTheirData) {
    struct Case {
        std::string what;
        Bytes data;
        size_t row;
        size_t most;  // bytes of the stream at most
    };
    std::vector<Case> cases;
    std::vector<Bytes> recorded = recorded_rows();
    for (size_t i = 0; i < recorded.size(); ++i) {
        // Within a tenth of zlib's best, which looks much further.
        const Bytes &rows = recorded[i];
        cases.push_back({"recorded picture " + std::to_string(i + 1), rows, 321, zlib_best(rows) * 11 / 10});
        if (i == 0) {
            cases.push_back({"a recorded picture with a row of nothing", rows, 0, stored(rows.size())});
            cases.push_back({"a recorded picture with a row of one byte", rows, 1, stored(rows.size())});
        }
    }
    cases.push_back({"one colour everywhere: matches of 258 bytes",
                     rows_of(std::vector<unsigned char>(SCREEN_W * SCREEN_H, 9), SCREEN_W, SCREEN_H), 321, 1000});
    Bytes noise = random_bytes(200000, 256, 1);
    cases.push_back({"noise: stored blocks", noise, 321, stored(noise.size())});
    std::vector<unsigned char> odd(33 * 40);
    for (size_t i = 0; i < odd.size(); ++i) odd[i] = (i % 33 > i / 33) + (i % 7 == 0) * 5;
    cases.push_back({"an odd width, 17 bytes a row", rows_of(odd, 33, 40), 17, 400});
    cases.push_back({"one pixel: a block of the fixed codes", rows_of({12}, 1, 1), 2, 10});
    cases.push_back({"nothing", {}, 1, 8});
    Bytes runs(5000, 3);
    for (size_t i = 0; i < runs.size(); i += 1000) runs[i] = 7;  // runs of 999 bytes, a different byte between
    cases.push_back({"runs longer than a match", runs, 7, 100});
    // Noise, and its first 1000 bytes again as far back as deflate reaches,
    // and a byte further, out of its reach.
    const size_t window = 32768;
    for (size_t back : {window, window + 1}) {
        Bytes far = random_bytes(back + 1000, 256, 2);
        std::copy(far.begin(), far.begin() + 1000, far.begin() + back);
        cases.push_back({"a repeat " + std::to_string(back) + " bytes back", far, back,
                         stored(far.size()) - (back == window ? 500 : 0)});
    }
    // Few values at random: blocks of literals in codes of their own.
    Bytes few = random_bytes(300000, 4, 3);
    cases.push_back({"four values at random, in many blocks", few, 321, few.size() / 3});
    // Byte values at random, value k about 1 / (k + 1)^0.7 of the time,
    // scattered over the bytes: so many lengths in its literals' code that
    // the best code of them has codes over 7 bits.
    std::mt19937 random(1);
    std::vector<double> weights;
    for (int k = 0; k < 256; ++k) weights.push_back(1 / std::pow(k + 1, 0.7));
    std::discrete_distribution<int> commonest(weights.begin(), weights.end());
    Bytes lengths(20000);
    for (unsigned char &b : lengths) b = commonest(random) * 167 % 256;
    cases.push_back({"the lengths' code held to 7 bits", lengths, 321, stored(lengths.size())});
    for (const Case &c : cases) {
        Bytes stream = {0xAA};  // deflate_rows appends
        deflate_rows(stream, c.data.data(), c.data.size(), c.row);
        stream.erase(stream.begin());
        Bytes back;
        EXPECT_TRUE(inflated(stream, back)) << c.what;
        EXPECT_TRUE(back == c.data) << c.what;
        EXPECT_LE(stream.size(), c.most) << c.what;
    }
}

TEST(Huffman, CodesAreCompleteAndNoLongerThanTheLimit) {
    struct Case {
        const char *what;
        std::vector<uint32_t> counts;
        int limit;
        std::vector<int> lengths;  // when they are known
    } cases[] = {
        {"counts of a code without a choice", {1, 1, 2, 4}, 15, {3, 3, 2, 1}},
        {"symbols not counted have no code", {0, 5, 0, 5, 10, 0}, 15, {0, 2, 0, 2, 1, 0}},
        {"one symbol counted: a second has a code", {0, 0, 7}, 15, {1, 0, 1}},
        {"none counted: two have a code", {0, 0, 0}, 7, {1, 1, 0}},
        {"equal counts: lengths of 4 and 5", std::vector<uint32_t>(19, 3), 7, {}},
        {"Fibonacci counts, whose best code has 24 bits, held to 15", {}, 15, {}},
        {"Fibonacci counts held to 7", {}, 7, {}},
        {"as many symbols as 7 bits tell: all of 7 bits", {}, 7, std::vector<int>(128, 7)},
    };
    for (int i = 0, a = 1, b = 1; i < 25; ++i, b += a, a = b - a) cases[5].counts.push_back(a);
    cases[6].counts.assign(cases[5].counts.begin(), cases[5].counts.begin() + 19);
    for (int i = 0; i < 128; ++i) cases[7].counts.push_back(1 + i * i);
    for (const Case &c : cases) {
        int n = (int)c.counts.size();
        uint8_t lengths[HUFFMAN_SYMBOLS];
        huffman_lengths(c.counts.data(), n, c.limit, lengths);
        double kraft = 0;
        int coded = 0;
        for (int s = 0; s < n; ++s) {
            EXPECT_LE(lengths[s], c.limit) << c.what << ": symbol " << s;
            EXPECT_TRUE(lengths[s] > 0 || c.counts[s] == 0) << c.what << ": symbol " << s << " counted and not coded";
            if (lengths[s]) {
                kraft += std::ldexp(1, -lengths[s]);
                ++coded;
            }
            if (!c.lengths.empty()) {
                EXPECT_EQ(c.lengths[s], lengths[s]) << c.what << ": symbol " << s;
            }
        }
        EXPECT_EQ(1, kraft) << c.what << ": not complete";
        EXPECT_GE(coded, 2) << c.what;
    }
}

}  // namespace
