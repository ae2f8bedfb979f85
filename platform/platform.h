// The platform layer's own settings, chosen on the command line.
#pragma once

#include "display.h"

// Takes one command-line argument. Returns 1 when it is one of the layer's
// options, 0 when it is unknown, -1 when its value is bad (said on stderr).
int platform_option(const char *arg);
// The layer's options for --help, one per line.
extern const char platform_usage[];

// Uses this display instead of the one the options choose (for tests).
void platform_use(const Display *display);

// The memory display: keys come from a queue, frames are only counted.
void memory_keys(const unsigned char *codes, int n);
int memory_presents(void);

// Writes "clipdemo: " and the formatted text on standard error as one line:
// every byte of it that a terminal would not show as itself is escaped
// (\n, \t, \r, \x1b, ...), so that no quoted argument moves the cursor.
void say(const char *format, ...) __attribute__((format(printf, 1, 2)));
