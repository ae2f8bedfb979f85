// PNG files of an indexed picture with the screen's palette, made by libpng,
// for the recording and the terminal display's images.
#pragma once

#include <cstddef>

#include "display.h"

// Where the PNG's bytes go: returns false when they cannot be written, which
// abandons the picture.
using PngPut = bool (*)(void *to, const unsigned char *data, size_t n);

// Writes w x h palette indices, rows stride bytes apart, as a PNG with the
// palette's COLOURS colours at bits (4 or 8) a pixel. Returns true, or false
// with libpng's reason in why ("write failed" when put failed).
bool write_png(const unsigned char *pixels, int stride, int w, int h, const unsigned char (*palette)[3], int bits,
               PngPut put, void *to, char *why, size_t why_size);
