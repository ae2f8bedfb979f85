// The recording as one animated GIF: each picture is compressed (gif.h) and
// written as it comes into the GIF's temporary file, a safe file of
// record_file.h, which takes its name at the end.
#pragma once

#include <cstddef>

#include "../screen/screen.h"

// Before the first picture: whether the GIF can be written at path, where
// no file may have its name yet, then removes the temporary files of path
// that runs which are gone left beside it. Returns as record_png_check does.
int record_gif_check(const char *path, char *why, size_t why_size);

// Adds the screen to the GIF at path as its next picture, a second long,
// written at once into the GIF's temporary file, made at the first picture,
// whose palette the GIF takes. Returns 1, or 0 with a one-line reason in why,
// the temporary file gone.
int record_gif_add(const char *path, const Screen *screen, char *why, size_t why_size);

// Ends the GIF, when a picture was added, and gives it its name. Returns 1,
// or 0 with a one-line reason in why, the temporary file gone. It takes no
// memory and calls only what a signal handler may, to end a recording from
// one.
int record_gif_write(char *why, size_t why_size);
