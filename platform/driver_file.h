// The driver file: a text file that describes the screen (size, palette,
// dot pattern of dotted lines, 8x8 font). Format, line by line:
//
//   clipdemo-driver 1          first line that is not a comment
//   size 640 480
//   colour N RRGGBB            for each N of 0..15, hex red-green-blue
//   dots XX..XX..XX..XX..      16 pixels of the dotted line style, X = set
//   glyph N                    a character code 0..255, followed by
//   ........                   8 rows of 8 pixels, X = set, . = clear
//
// Lines starting with '#' and blank lines are ignored between entries.
// Every entry but the glyphs of codes outside 32..126 must be present, once.
#pragma once

#include <cstddef>

#include "display.h"

enum { GLYPH_SIZE = 8, DRIVER_MAX_BYTES = 65536 };

struct Driver {
    unsigned char palette[COLOURS][3];
    unsigned short dots;                    // bit 15 is the first pixel
    unsigned char glyphs[256][GLYPH_SIZE];  // bit 7 is the leftmost pixel
};

// The file name initgraph looks for in the directory it is given.
extern const char driver_file_name[];

// Reads and checks the file at path into *driver. Returns GR_OK or one of the
// GR_DRIVER_* codes of graphics.h with a one-line reason in why.
int load_driver(const char *path, Driver *driver, char *why, size_t why_size);
