// Animated GIF files of pictures in the screen's 16 colours, 640x480 or of
// another size (the page's with a caption under the screen), made in
// memory: no state but the frames' own, no file and no library, so that the
// program's recording and the web page make the same bytes.
//
// A GIF is gif_head, then gif_frame for each picture, then gif_tail; gif
// joins them for pictures at hand. The first frame is the whole picture;
// each later one only the rectangle where its picture differs from the one
// before, drawn over it, the pixels there that stay as they were in a
// colour that the frame does not draw, transparent, when that is smaller
// than the rectangle as it is. A picture the same as the one before is a
// frame of one pixel. Every picture is shown for delay hundredths of a
// second; the animation loops for ever.
#pragma once

#include <cstdint>
#include <vector>

#include "../screen/screen.h"

using Bytes = std::vector<uint8_t>;

// How long each picture shows, in hundredths of a second, in the recording's
// GIF and the page's.
enum { GIF_DELAY = 100 };

// The frames of one GIF so far: the picture they show, which the next frame
// changes, and its size. Empty (as made) before the first frame.
struct GifFrames {
    std::vector<unsigned char> shown;
    int width = SCREEN_W, height = SCREEN_H;
};

// The header: the pictures' size and the COLOURS colours of red, green,
// blue, and the instruction to loop.
Bytes gif_head(const unsigned char (*palette)[3], int width = SCREEN_W, int height = SCREEN_H);
// The next picture, frames' width * height palette indices below COLOURS,
// row by row, after the frames so far; notes it in frames.
Bytes gif_frame(GifFrames &frames, const unsigned char *pixels, int delay);
Bytes gif_tail(void);

// A whole GIF of n pictures of width x height.
Bytes gif(const unsigned char *const *pictures, int n, const unsigned char (*palette)[3], int delay,
          int width = SCREEN_W, int height = SCREEN_H);
