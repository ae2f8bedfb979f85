// Deflate in a zlib stream: each position's longest match among the rows
// above and a hash chain, the literals and matches gathered into blocks,
// each block written in the form of the fewest bits.
#include "deflate.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <zlib.h>

#include "huffman.h"

namespace {

using Bytes = std::vector<unsigned char>;

enum {
    WINDOW = 32768,  // how far back a match may begin
    MIN_MATCH = 3,
    MAX_MATCH = 258,
    HASH_BITS = 13,  // of the hash of a position's first three bytes, at most
    CHAIN = 8,       // places of the same hash tried at most
    // Literals and matches in a block at most: its codes follow the data as
    // it changes.
    BLOCK_SYMBOLS = 1 << 15,
    LITERALS = 286,        // the bytes, the block's end and the 29 length codes
    FIXED_LITERALS = 288,  // and two that never come
    DISTANCES = 30,
    LENGTHS = 19,  // the alphabet of the codes' lengths: 0 to 15, and 16 to 18 for runs
    END = 256,
    MAX_BITS = 15,
    MAX_LENGTH_BITS = 7,
    STORED_MAX = 65535,
};

// The first length and distance of each code, and the extra bits that say
// how far beyond it.
const uint16_t length_base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t length_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t distance_base[30] = {1,    2,    3,    4,    5,    7,    9,     13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,   385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t distance_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8,
                                    9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a block's header gives the lengths of its lengths' code.
const uint8_t length_order[LENGTHS] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The code of v: the last whose base is not above it.
template <size_t N> int code_of(const uint16_t (&base)[N], int v) {
    return (int)(std::upper_bound(base, base + N, v) - base) - 1;
}

// A literal byte (distance 0) or a match.
struct Symbol {
    uint16_t length;  // the byte, or the match's length
    uint16_t distance;
};

// A prefix code: each symbol's length in bits (0 for none) and its bits,
// reversed, since deflate writes a code from its first bit.
struct Code {
    int n;
    uint8_t length[HUFFMAN_SYMBOLS];
    uint16_t bits[HUFFMAN_SYMBOLS];
};

// The bits of the canonical code of the lengths.
void assign_bits(Code &c) {
    int count[MAX_BITS + 1] = {}, next[MAX_BITS + 1] = {};
    for (int s = 0; s < c.n; ++s) ++count[c.length[s]];
    count[0] = 0;
    for (int b = 1, code = 0; b <= MAX_BITS; ++b) next[b] = code = (code + count[b - 1]) << 1;
    for (int s = 0; s < c.n; ++s) {
        unsigned v = next[c.length[s]]++, reversed = 0;
        for (int k = 0; k < c.length[s]; ++k, v >>= 1) reversed = reversed << 1 | (v & 1);
        c.bits[s] = (uint16_t)reversed;
    }
}

// A code of its own for the counts of n symbols, its lengths only.
Code huffman(const uint32_t *counts, int n, int limit) {
    Code c = {n, {}, {}};
    huffman_lengths(counts, n, limit, c.length);
    return c;
}

// The fixed codes of the format.
const Code &fixed_literals() {
    static const Code c = [] {
        Code c = {FIXED_LITERALS, {}, {}};
        for (int s = 0; s < FIXED_LITERALS; ++s) c.length[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        assign_bits(c);
        return c;
    }();
    return c;
}

const Code &fixed_distances() {
    static const Code c = [] {
        Code c = {DISTANCES, {}, {}};
        std::fill(c.length, c.length + DISTANCES, 5);
        assign_bits(c);
        return c;
    }();
    return c;
}

// The bits of the counted symbols in the code.
uint64_t cost(const Code &c, const uint32_t *count, int n) {
    uint64_t bits = 0;
    for (int s = 0; s < n; ++s) bits += (uint64_t)count[s] * c.length[s];
    return bits;
}

// Bits into bytes, each byte's lowest bit first.
struct Bits {
    Bytes &out;
    uint64_t held = 0;
    int n = 0;

    void put(uint32_t v, int count) {
        held |= (uint64_t)v << n;
        for (n += count; n >= 8; n -= 8, held >>= 8) out.push_back(held & 255);
    }
    void put(const Code &c, int s) { put(c.bits[s], c.length[s]); }
    void align() { put(0, -n & 7); }
};

void put_symbols(Bits &bits, const std::vector<Symbol> &symbols, const Code &literals, const Code &distances) {
    for (Symbol s : symbols) {
        if (!s.distance) {
            bits.put(literals, s.length);
            continue;
        }
        int l = code_of(length_base, s.length), d = code_of(distance_base, s.distance);
        bits.put(literals, END + 1 + l);
        bits.put(s.length - length_base[l], length_extra[l]);
        bits.put(distances, d);
        bits.put(s.distance - distance_base[d], distance_extra[d]);
    }
    bits.put(literals, END);
}

// The lengths of a block's two codes as one sequence in the lengths'
// alphabet: a length, or 16 for the one before again 3 to 6 times, 17 for 3
// to 10 zeros, 18 for 11 to 138; each with the value of its extra bits.
struct Run {
    uint8_t symbol, extra;
};
const int run_extra_bits[3] = {2, 3, 7};

int runs_of(const uint8_t *lengths, int n, Run *runs) {
    int made = 0;
    for (int i = 0; i < n;) {
        int v = lengths[i], run = 1;
        while (i + run < n && lengths[i + run] == v) ++run;
        i += run;
        if (v == 0) {
            for (; run >= 11; run -= std::min(run, 138)) runs[made++] = {18, (uint8_t)(std::min(run, 138) - 11)};
            if (run >= 3) {
                runs[made++] = {17, (uint8_t)(run - 3)};
                run = 0;
            }
        } else {
            runs[made++] = {(uint8_t)v, 0};
            for (--run; run >= 3; run -= std::min(run, 6)) runs[made++] = {16, (uint8_t)(std::min(run, 6) - 3)};
        }
        for (; run > 0; --run) runs[made++] = {(uint8_t)v, 0};
    }
    return made;
}

// The block of the symbols, which stand for the n bytes at data: stored,
// in the fixed codes or in codes of its own, whichever takes fewest bits.
void put_block(Bits &bits, const std::vector<Symbol> &symbols, const unsigned char *data, size_t n, bool last) {
    uint32_t literal_count[LITERALS] = {}, distance_count[DISTANCES] = {};
    uint64_t extra = 0;  // the bits after the codes of the lengths and distances, the same in both codes
    for (Symbol s : symbols) {
        if (!s.distance) {
            ++literal_count[s.length];
            continue;
        }
        int l = code_of(length_base, s.length), d = code_of(distance_base, s.distance);
        ++literal_count[END + 1 + l];
        ++distance_count[d];
        extra += length_extra[l] + distance_extra[d];
    }
    literal_count[END] = 1;
    Code literals = huffman(literal_count, LITERALS, MAX_BITS);
    Code distances = huffman(distance_count, DISTANCES, MAX_BITS);
    int n_literals = LITERALS, n_distances = DISTANCES;
    while (n_literals > END + 1 && !literals.length[n_literals - 1]) --n_literals;
    while (n_distances > 1 && !distances.length[n_distances - 1]) --n_distances;
    uint8_t lengths[LITERALS + DISTANCES];
    std::copy(literals.length, literals.length + n_literals, lengths);
    std::copy(distances.length, distances.length + n_distances, lengths + n_literals);
    Run runs[LITERALS + DISTANCES];
    int n_runs = runs_of(lengths, n_literals + n_distances, runs);
    uint32_t run_count[LENGTHS] = {};
    uint64_t run_extra = 0;
    for (int i = 0; i < n_runs; ++i) {
        ++run_count[runs[i].symbol];
        if (runs[i].symbol >= 16) run_extra += run_extra_bits[runs[i].symbol - 16];
    }
    Code lengths_code = huffman(run_count, LENGTHS, MAX_LENGTH_BITS);
    int n_lengths = LENGTHS;
    while (n_lengths > 4 && !lengths_code.length[length_order[n_lengths - 1]]) --n_lengths;

    uint64_t own = 3 + 5 + 5 + 4 + 3 * n_lengths + cost(lengths_code, run_count, LENGTHS) + run_extra +
                   cost(literals, literal_count, LITERALS) + cost(distances, distance_count, DISTANCES) + extra;
    uint64_t fixed = 3 + cost(fixed_literals(), literal_count, LITERALS) +
                     cost(fixed_distances(), distance_count, DISTANCES) + extra;
    size_t pieces = std::max<size_t>(1, (n + STORED_MAX - 1) / STORED_MAX);
    uint64_t stored = (3 + 7 + 32) * pieces + 8 * (uint64_t)n;  // at most 7 bits to a byte's end
    if (stored < std::min(own, fixed)) {
        size_t at = 0;
        do {
            size_t piece = std::min<size_t>(n - at, STORED_MAX);
            bits.put(last && at + piece == n, 3);
            bits.align();
            bits.put((uint32_t)piece, 16);
            bits.put((uint32_t)~piece & 0xFFFF, 16);
            bits.out.insert(bits.out.end(), data + at, data + at + piece);
            at += piece;
        } while (at < n);
    } else if (fixed <= own) {
        bits.put(last | 1 << 1, 3);
        put_symbols(bits, symbols, fixed_literals(), fixed_distances());
    } else {
        for (Code *c : {&literals, &distances, &lengths_code}) assign_bits(*c);
        bits.put(last | 2 << 1, 3);
        bits.put(n_literals - (END + 1), 5);
        bits.put(n_distances - 1, 5);
        bits.put(n_lengths - 4, 4);
        for (int i = 0; i < n_lengths; ++i) bits.put(lengths_code.length[length_order[i]], 3);
        for (int i = 0; i < n_runs; ++i) {
            bits.put(lengths_code, runs[i].symbol);
            if (runs[i].symbol >= 16) bits.put(runs[i].extra, run_extra_bits[runs[i].symbol - 16]);
        }
        put_symbols(bits, symbols, literals, distances);
    }
}

struct Match {
    size_t length, distance;  // length 0: none
};

// How many of the first limit bytes at a and b are the same.
size_t same(const unsigned char *a, const unsigned char *b, size_t limit) {
    size_t k = 0;
    for (; k + 8 <= limit; k += 8) {
        uint64_t x, y;
        memcpy(&x, a + k, 8);
        memcpy(&y, b + k, 8);
        if (x == y) continue;
        int first = std::endian::native == std::endian::little ? std::countr_zero(x ^ y) : std::countl_zero(x ^ y);
        return k + first / 8;
    }
    while (k < limit && a[k] == b[k]) ++k;
    return k;
}

// The longest match at each position, the first found of those as long:
// tried first at the distances where a picture's rows repeat (one to eight
// rows back, and a byte beside one and two rows back), then at the last
// CHAIN places whose first three bytes had the same hash. A place in a run
// of one byte is left out of the chains: the distance of 1 finds its
// matches, and the flat parts of a picture would fill the chains.
struct Matcher {
    const unsigned char *data;
    size_t n;
    std::vector<size_t> near;
    int hash_bits;  // no more than the data needs
    std::vector<size_t> head;      // each hash's last place, + 1 (0: none)
    std::vector<uint16_t> before;  // how far back each place's chain goes on (0: no further), WINDOW places

    Matcher(const unsigned char *data, size_t n, size_t row)
        : data(data), n(n), hash_bits(std::min<int>(HASH_BITS, std::bit_width(n))), head(size_t(1) << hash_bits),
          before(std::min<size_t>(n, WINDOW)) {
        for (size_t d : {size_t(1), row, 2 * row, 3 * row, 4 * row, 5 * row, 6 * row, 7 * row, 8 * row, row - 1,
                         row + 1, 2 * row - 1, 2 * row + 1})
            if (d >= 1 && d <= WINDOW && std::find(near.begin(), near.end(), d) == near.end()) near.push_back(d);
    }

    size_t hash(size_t i) const {
        uint32_t v = data[i] | data[i + 1] << 8 | data[i + 2] << 16;
        return v * 2654435761u >> (32 - hash_bits);
    }

    void insert(size_t i) {
        if (i + MIN_MATCH > n || (i > 0 && data[i - 1] == data[i] && data[i] == data[i + 1])) return;
        size_t &last = head[hash(i)];
        before[i % WINDOW] = last && i - (last - 1) <= WINDOW ? (uint16_t)(i - (last - 1)) : 0;
        last = i + 1;
    }

    Match find(size_t i) const {
        Match best = {0, 0};
        size_t limit = std::min<size_t>(MAX_MATCH, n - i);
        if (limit < MIN_MATCH) return best;
        const unsigned char *at = data + i;
        auto try_distance = [&](size_t d) {
            if ((at - d)[best.length] != at[best.length]) return;
            size_t length = same(at, at - d, limit);
            if (length > best.length) best = {length, d};
        };
        for (size_t d : near) {
            if (d > i) continue;
            try_distance(d);
            if (best.length == limit) return best;
        }
        size_t last = head[hash(i)];
        for (size_t j = last - 1, tried = 0; last && i - j <= WINDOW && tried < CHAIN; ++tried) {
            try_distance(i - j);
            size_t back = before[j % WINDOW];
            if (!back || best.length == limit) break;
            j -= back;
        }
        return best.length >= MIN_MATCH ? best : Match{0, 0};
    }
};

}  // namespace

void deflate_rows(Bytes &out, const unsigned char *data, size_t n, size_t row) {
    out.insert(out.end(), {0x78, 0xDA});  // deflate in a window of 32 KiB, compressed hard
    Bits bits{out};
    // Each match is put off by a byte when the next begins a longer one. One
    // of the longest kind is taken at once and its places are left out of
    // the chains: the picture's flat parts and its rows the same as above,
    // where the distances of the rows find all there is.
    Matcher matcher(data, n, row);
    std::vector<Symbol> symbols;
    size_t start = 0;  // where the block's bytes begin
    Match here = matcher.find(0);
    for (size_t i = 0; i < n;) {
        matcher.insert(i);
        Match next = here.length == MAX_MATCH ? Match{0, 0} : matcher.find(i + 1);
        if (here.length && next.length <= here.length) {
            symbols.push_back({(uint16_t)here.length, (uint16_t)here.distance});
            if (here.length < MAX_MATCH)
                for (size_t k = i + 1; k < i + here.length; ++k) matcher.insert(k);
            i += here.length;
            here = matcher.find(i);
        } else {
            symbols.push_back({data[i], 0});
            ++i;
            here = next;
        }
        if (symbols.size() == BLOCK_SYMBOLS) {
            put_block(bits, symbols, data + start, i - start, false);
            symbols.clear();
            start = i;
        }
    }
    put_block(bits, symbols, data + start, n - start, true);
    bits.align();
    uint32_t adler = (uint32_t)adler32_z(1, data, n);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(adler >> shift & 255);
}
