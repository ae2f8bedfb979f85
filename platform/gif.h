// Animated GIF files of 640x480 pictures in the screen's 16 colours, made in
// memory: pure functions, no file and no library, so that the program's
// recording and the web page make the same bytes.
//
// A GIF is gif_head, then gif_frame for each picture, then gif_tail; gif
// joins them for pictures at hand. Every frame is the whole picture, shown
// for delay hundredths of a second; the animation loops for ever.
#pragma once

#include <cstdint>
#include <vector>

#include "display.h"

using Bytes = std::vector<uint8_t>;

// How long each picture shows, in hundredths of a second, in the recording's
// GIF and the page's.
enum { GIF_DELAY = 100 };

// The header: the screen's size and its COLOURS colours of red, green, blue,
// and the instruction to loop.
Bytes gif_head(const unsigned char (*palette)[3]);
// One picture: SCREEN_W * SCREEN_H palette indices below COLOURS, row by row.
Bytes gif_frame(const unsigned char *pixels, int delay);
Bytes gif_tail(void);

// A whole GIF of n pictures.
Bytes gif(const unsigned char *const *pictures, int n, const unsigned char (*palette)[3], int delay);
