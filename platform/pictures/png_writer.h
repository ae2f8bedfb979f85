// PNG files of a picture in the screen's 16 colours, for the recording and
// the terminal display's images: the chunks made here, the pixels
// compressed by deflate.h.
#pragma once

#include <cstddef>

#include "../screen/screen.h"

// Where the PNG's bytes go: returns false when they cannot be written, which
// abandons the picture.
using PngPut = bool (*)(void *to, const unsigned char *data, size_t n);

// Writes w x h palette indices below COLOURS, rows stride bytes apart, as a
// PNG of 4 bits a pixel with the palette's COLOURS colours, in one put.
// Returns true, or false with the reason in why ("write failed" when put
// failed).
bool write_png(const unsigned char *pixels, int stride, int w, int h, const unsigned char (*palette)[3], PngPut put,
               void *to, char *why, size_t why_size);
