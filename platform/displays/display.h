// The interface every display implements: it shows the framebuffer and
// supplies key codes. The rest of the layer owns the framebuffer and all
// drawing (draw.h), the key wait (screen_life.cpp) and the quit signals
// (signals.h).
//
// Adding a display: its file, platform/displays/NAME_display.cpp, defining a
// Display; one row in the display table in display_table.cpp, which gives its
// name, whether and when --display=auto takes it and the name of its own
// option, if it has one; and one CMake block that builds the file, defines
// CLIPDEMO_NAME and names the Display for the row (CLIPDEMO_NAME_DISPLAY), or,
// for a display whose libraries only it needs, builds it as a module
// clipdemo-NAME.so and names that and the Debian package of its libraries
// (CLIPDEMO_NAME_MODULE, CLIPDEMO_NAME_PACKAGE); a display with an option of
// its own is built in.
// --display, --help and the reasons for a display that is left out or
// cannot open follow from the row.
#pragma once

#include <cstddef>

// The screen: its pixels, its palette's colours, and the size of the font's square glyphs.
enum { SCREEN_W = 640, SCREEN_H = 480, COLOURS = 16, GLYPH_SIZE = 8 };

// A text written on the screen and not painted over since, so that a display
// too coarse for the 8x8 glyphs can show it as real text.
struct ScreenText {
    int x, y, colour;
    char text[128];
};

struct Screen {
    const unsigned char *pixels;            // SCREEN_W * SCREEN_H palette indices, row by row
    const unsigned char (*palette)[3];      // COLOURS entries of red, green, blue
    const ScreenText *texts;                // oldest first
    int ntexts;
};

// What key() returns besides key codes 0-255.
enum {
    KEY_END = -1,   // the key source ended: quit with status 0
    KEY_WAKE = -2,  // signal_fd() (signals.h) became readable: the key wait looks at the signal
};

struct Display {
    const char *name;
    // Returns 1 when open; else 0 with a one-line reason in why.
    int (*open)(char *why, size_t why_size);
    // Shows the screen; called when the program waits for a key after drawing.
    void (*present)(const Screen *screen);
    // Blocks, without spinning, until the next key code, KEY_END, or KEY_WAKE
    // when signal_fd() is readable; it never reads that pipe itself.
    int (*key)(void);
    void (*close)(void);
    // The display's own option, named in its row: takes its value, returning
    // 1, or -1 when it is refused (said on stderr); and its text in --help,
    // laid out by help_entry (help.h).
    int (*option)(const char *value);
    const char *option_usage;
};
