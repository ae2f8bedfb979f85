// What the core and the table of displays ask of each other: the display to
// open, and --record, which the core keeps with the recording.
#pragma once

#include <string>

#include "display.h"

// Opens the display that --display chose (or platform_use), or with auto
// the first that opens; null with a one-line reason in why.
const Display *open_display(std::string &why);

// Takes the value of --record: 1, or -1 when it is refused (said on stderr).
int record_option(const char *value);
// Its lines of --help.
const char *record_usage(void);
