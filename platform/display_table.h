// The table of displays: the displays this build has, the one the options
// chose, and opening it.
#pragma once

#include <cstddef>

#include "display.h"

// Opens the display that --display chose (or platform_use), or with auto
// the first that opens; null with a one-line reason in why.
const Display *open_display(char *why, size_t why_size);

// Uses this display instead of the one the options choose (for tests).
void platform_use(const Display *display);
