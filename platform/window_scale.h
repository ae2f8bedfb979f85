// How the window display fits the 640x480 screen to a window of any size:
// in its proportions, centred, at whole-number scales pixel for pixel.
#pragma once

#include <cstdint>

#include "display.h"

// Where the picture lies in a window: as large as fits, centred.
struct Placement {
    int x, y, w, h;
};
Placement window_placement(int window_w, int window_h);

// The window's size at opening: the largest picture that fits the usable
// area of the desktop (less the window's frame), and at least 640x480; the
// picture fills it.
Placement window_opening(int usable_w, int usable_h);

// The picture of the screen, w x h, as 0x00RRGGBB rows `pitch` pixels apart.
// Enlarged, each output pixel shows the screen pixels it covers, mixed in
// proportion to how much of each it covers: at a whole-number scale exactly
// one, between them the edge of two only where a pixel straddles it. Reduced,
// so that every pixel not of the background colour (the screen's commonest)
// shows: an output pixel takes the commonest other colour of the block of
// screen pixels it covers, the background only when that is all.
void window_scale(const unsigned char *pixels, const unsigned char (*palette)[3], uint32_t *out, int pitch, int w,
                  int h);
