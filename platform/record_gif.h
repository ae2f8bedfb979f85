// The recording as one animated GIF: each picture is compressed as it comes
// (gif.h), and the file, a safe file of record_file.h, is written once at
// the end.
#pragma once

#include <cstddef>

#include "display.h"

// Before the first picture: whether the GIF can be written at path, where
// no file may have its name yet, then removes the temporary files of path
// that runs which are gone left beside it. Returns 1, or 0 with a one-line
// reason in why.
int record_gif_check(const char *path, char *why, size_t why_size);

// Adds the screen to the GIF as its next picture, a second long; the GIF
// takes the palette of its first.
void record_gif_add(const Screen *screen);

// Writes the GIF of the pictures added at path, when there are any, and
// forgets them. Returns 1, or 0 with a one-line reason in why.
int record_gif_write(const char *path, char *why, size_t why_size);
