// The table of displays: opening the display that the layer's options
// (platform_options.h) chose, or one that a test puts in its place.
#pragma once

#include <cstddef>

#include "display.h"

// Opens the display that --display chose (or platform_use), or with auto
// the first that opens; null with a one-line reason in why.
const Display *open_display(char *why, size_t why_size);

// Uses this display instead of the one the options choose (for tests).
void platform_use(const Display *display);

#ifdef CLIPDEMO_WEB
// The web display's key(). In the browser the key wait suspends the
// program (Asyncify), which is built to follow direct calls only: indirect
// ones reach almost everywhere, and would make it instrument the whole
// program. The page's display, the only one there, is called directly.
int web_key(void);
#endif
