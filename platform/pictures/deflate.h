// Deflate compression in a zlib stream, made for the rows of a picture: the
// PNG pictures' pixels.
//
// The stream (RFC 1950) is the header, the data's blocks of deflate (RFC
// 1951) and its Adler-32. Each block holds a run of literals and matches
// in whichever form is smallest: stored, with the fixed codes, or with
// codes of its own (Huffman codes of at most 15 bits, their lengths' code
// of at most 7). The matches are looked for first a row back, two rows
// back and so on to eight, and a byte beside one and two rows back, where
// most of a picture repeats, then among the last few places whose first
// three bytes had the same hash; a match is put off by a byte when the next
// byte begins a longer one.
#pragma once

#include <cstddef>
#include <vector>

// Appends to out the zlib stream of the n bytes at data, rows of row bytes
// (any row is right; it only says where to look for matches first).
void deflate_rows(std::vector<unsigned char> &out, const unsigned char *data, size_t n, size_t row);
