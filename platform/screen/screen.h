// The screen the demonstration draws on, as the whole layer sees it: its
// size, its colours and its font's glyphs, and the screen that a display
// shows and the recording records.
#pragma once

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
