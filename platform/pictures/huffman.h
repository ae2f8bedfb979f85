// Huffman codes of a bounded length, for deflate's blocks: the number of
// bits of each symbol's code, from how often the symbol comes.
#pragma once

#include <cstdint>

enum { HUFFMAN_SYMBOLS = 288 };  // the most symbols of a code

// Writes to lengths the length in bits of each of n symbols' codes (2 to
// HUFFMAN_SYMBOLS symbols, at most 1 << limit), for counts of them: the
// lengths of a Huffman code, the fewest bits for the counts, when none is
// over limit; else the counts are evened out, halved but none to 0, until
// none is. A symbol of count 0 has no code (length 0), except that two
// symbols at least have one, added where fewer are counted: every code is
// complete, its lengths' sum of 2 to the minus length exactly 1.
void huffman_lengths(const uint32_t *counts, int n, int limit, uint8_t *lengths);
