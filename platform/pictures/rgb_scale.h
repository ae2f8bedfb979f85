// The screen scaled to any size in true colour, for the window display and
// the web page: pixel for pixel at whole-number scales, the edges between
// pixels mixed between them, and made smaller so that no line vanishes.
#pragma once

#include <cstdint>

#include "../screen/screen.h"

// The picture of the screen, w x h, as 0x00RRGGBB rows `pitch` pixels apart.
// Enlarged, each output pixel shows the screen pixels it covers, mixed in
// proportion to how much of each it covers: at a whole-number scale exactly
// one, between them the edge of two only where a pixel straddles it. Reduced,
// so that every pixel not of the background colour (the screen's commonest)
// shows: an output pixel takes the commonest other colour of the block of
// screen pixels it covers, the background only when that is all.
void rgb_scale(const unsigned char *pixels, const unsigned char (*palette)[3], uint32_t *out, int pitch, int w,
               int h);

// A rectangle of pixels, x0 <= x < x1 and y0 <= y < y1.
struct ScaleRect {
    int x0, y0, x1, y1;
};

// rgb_scale for a picture that changed only in `part` of the screen, over
// an output that holds the picture before the change at the same size,
// with colours[c] the output pixel of colour c: writes only the output
// pixels that show a pixel of `part`, and returns them (all of the output
// when reduced, none for an empty part). Colours mix byte by byte, so that
// any order of the bytes serves; a top byte that all colours share, such
// as an opaque alpha, is kept as it is.
ScaleRect rgb_scale_part(const unsigned char *pixels, const uint32_t *colours, uint32_t *out, int pitch, int w, int h,
                         ScaleRect part);

// The output pixels, at w x h, that show a pixel of the screen's `part`:
// all of the output when reduced, none for an empty part.
ScaleRect rgb_scale_outputs(int w, int h, ScaleRect part);

// The output pixels of `box` (within w x h) of the screen scaled, as
// rgb_scale_part writes them, into out, which holds the box alone: its
// rows `pitch` pixels apart, from its top left pixel. So a large output
// is written a strip at a time, in room for a strip.
void rgb_scale_box(const unsigned char *pixels, const uint32_t *colours, uint32_t *out, int pitch, int w, int h,
                   ScaleRect box);
