// The driver file: a text file that describes the screen (size, palette,
// dot pattern of dotted lines, 8x8 font). docs/driver-file.md describes its
// format for the program's users, and is installed with the documents.
#pragma once

#include <cstddef>

#include "display.h"

enum { DRIVER_MAX_BYTES = 65536 };

struct Driver {
    unsigned char palette[COLOURS][3];
    unsigned short dots;                    // bit 15 is the first pixel
    unsigned char glyphs[256][GLYPH_SIZE];  // bit 7 is the leftmost pixel
};

// The file name initgraph looks for.
extern const char driver_file_name[];

// Checks the size bytes of text, a driver file that reasons call name, into
// *driver. Returns GR_OK or GR_DRIVER_INVALID with a one-line reason in why.
int parse_driver(const char *text, size_t size, const char *name, Driver *driver, char *why, size_t why_size);

// Reads and checks the file at path into *driver: only a regular file, after
// following symbolic links. Returns GR_OK or one of the GR_DRIVER_* codes of
// graphics.h with a one-line reason in why; GR_DRIVER_MISSING only when
// nothing of that name is there.
int load_driver(const char *path, Driver *driver, char *why, size_t why_size);

// The driver file of initgraph: dir/vga.drv when dir is given. With "" the
// current directory first (unless it cannot be searched), so that an edited
// copy there is used, named in reasons by its full path; then the
// program's own directory (a build directory) and its data directory
// ../share/clipdemo beside it (an installed program), both found from the
// executable's path. The first place that has something by that name ends
// the search, whether it loads or not; when none has, the reason names them all.
int find_driver(const char *dir, Driver *driver, char *why, size_t why_size);
