// The interface every display implements: it shows the screen (screen.h)
// and supplies key codes (pc_keys.h). The rest of the layer owns the
// framebuffer and all drawing (draw.h), the key wait (screen_life.cpp) and
// the quit signals (signals.h).
//
// Adding a display: its file, platform/displays/NAME_display.cpp, defining a
// Display; one row in the display table in display_table.cpp, which gives its
// name, whether and when --display=auto takes it and the name of its own
// option, if it has one; and one block in this folder's CMakeLists.txt that
// builds the file, defines CLIPDEMO_NAME and names the Display for the row
// (CLIPDEMO_NAME_DISPLAY), or, for a display whose libraries only it needs,
// builds it as a module clipdemo-NAME.so and names that and the Debian
// package of its libraries (CLIPDEMO_NAME_MODULE, CLIPDEMO_NAME_PACKAGE); a
// display with an option of its own is built in.
// --display, --help and the reasons for a display that is left out or
// cannot open follow from the row.
#pragma once

#include <cstddef>

#include "../screen/pc_keys.h"
#include "../screen/screen.h"

struct Display {
    const char *name;
    // Returns 1 when open; else 0 with a one-line reason in why.
    int (*open)(char *why, size_t why_size);
    // Shows the screen; called when the program waits for a key after drawing.
    void (*present)(const Screen *screen);
    // Blocks, without spinning, until the next key code, KEY_END, or KEY_WAKE
    // when signal_fd() is readable (pc_keys.h); it never reads that pipe itself.
    int (*key)(void);
    void (*close)(void);
    // The display's own option, named in its row: takes its value, returning
    // 1, or -1 when it is refused (said on stderr); and its text in --help,
    // laid out by help_entry (help.h).
    int (*option)(const char *value);
    const char *option_usage;
};
