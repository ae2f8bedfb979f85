// The driver file: a text file that describes the screen (size, palette,
// dot pattern of dotted lines, 8x8 font). docs/driver-file.md describes its
// format for the program's users, and is installed with the documents.
#pragma once

#include <cstddef>

#include "screen.h"

enum { DRIVER_MAX_BYTES = 65536 };

struct Driver {
    unsigned char palette[COLOURS][3];
    unsigned short dots;                    // bit 15 is the first pixel
    unsigned char glyphs[256][GLYPH_SIZE];  // bit 7 is the leftmost pixel
};

// The file name initgraph looks for.
extern const char driver_file_name[];

// Reads the driver file held in the size bytes of text into *driver, after
// checking all of it; reasons call the file name. Returns GR_OK or
// GR_DRIVER_INVALID with a one-line reason in why.
int parse_driver(const char *text, size_t size, const char *name, Driver *driver, char *why, size_t why_size);

// Reads and checks the file at path into *driver: only a regular file, after
// following symbolic links. Returns GR_OK or one of the GR_DRIVER_* codes of
// graphics.h with a one-line reason in why; GR_DRIVER_MISSING only when
// nothing of that name is there.
int load_driver(const char *path, Driver *driver, char *why, size_t why_size);

// Loads the driver file of initgraph. When dir is given, that is dir/vga.drv.
// With "" the search looks first in the current directory, unless it cannot
// be searched, so that an edited copy there is used; reasons name that copy
// by its full path. Then it looks in the program's own directory, which is
// where a build keeps the file, and in ../share/clipdemo beside that, where
// an installed program keeps it; both come from the executable's path. The
// first place that has something by that name ends the search, whether it
// loads or not. When none has, the reason names every place.
int find_driver(const char *dir, Driver *driver, char *why, size_t why_size);
