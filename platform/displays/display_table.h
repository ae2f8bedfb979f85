// The table of displays: the displays this build has, the layer's options
// that choose one (and the recording's and the displays' own), and opening
// the one chosen.
#pragma once

#include <cstddef>

#include "display.h"

// The layer's long options, each taking a value; null-ended.
extern const char *const *const platform_options;
// Takes one of them (its name without "--") with its value. Returns 1, or
// -1 when the value is bad (said on stderr).
int platform_option(const char *name, const char *value);
// The layer's options for --help, one line or more each.
const char *platform_usage(void);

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
