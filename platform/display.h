// The interface every display implements: it shows the framebuffer and
// supplies key codes. The core owns the framebuffer and all drawing.
#pragma once

enum { SCREEN_W = 640, SCREEN_H = 480, COLOURS = 16 };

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
    KEY_WAKE = -2,  // signal_fd() became readable: the core looks at the signal
};

struct Display {
    const char *name;
    // Returns 1 when open; else 0 with a one-line reason in *why.
    int (*open)(const char **why);
    // Shows the screen; called when the program waits for a key after drawing.
    void (*present)(const Screen *screen);
    // Blocks, without spinning, until the next key code, KEY_END, or KEY_WAKE
    // when signal_fd() is readable; it never reads that pipe itself.
    int (*key)(void);
    void (*close)(void);
};

extern const Display headless_display;
extern const Display memory_display;
#ifdef CLIPDEMO_WINDOW
extern const Display window_display;
#endif
#ifdef CLIPDEMO_TERMINAL
extern const Display terminal_display;
#endif
#ifdef CLIPDEMO_WEB
extern const Display web_display;
#endif

// Read end of a pipe that receives one byte, the signal number, for each
// SIGINT, SIGTERM or SIGHUP while a display is open; key() waits on it too.
int signal_fd(void);
