// The recording as a directory of numbered PNG pictures, DIR/0001.png,
// 0002.png, ...: each picture a safe file of record_file.h.
#pragma once

#include <cstddef>

#include "../screen/screen.h"

// Before the first picture: whether pictures can be named and written in the
// directory dir and none of an earlier run lies there (it need not exist
// yet, but must be one that can be made), then removes the temporary files
// that runs which are gone left there. Returns 1; 0 when the name is
// refused, -1 when the directory cannot be read, written or made; each with
// a one-line reason in why.
int record_png_check(const char *dir, char *why, size_t why_size);

// Writes the screen as dir/NNNN.png, the directory made when missing: an
// 8-bit palette PNG with the 16 colours exactly. Returns 1, or 0 with a
// one-line reason in why.
int record_png_write(const char *dir, int number, const Screen *screen, char *why, size_t why_size);
