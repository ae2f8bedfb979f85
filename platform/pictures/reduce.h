// The screen shown smaller than it is, so that no pixel off the background
// vanishes: for the displays that cannot show all 640x480 pixels; and the
// nearest of a table of colours, which the lighter tones are chosen by.
#pragma once

#include "../screen/screen.h"

// The screen reduced to w x h palette indices, rows `pitch` apart: each
// output pixel takes the commonest colour, other than the background (the
// screen's commonest), of the block of screen pixels it covers; the
// background only when the block is all background.
void reduce_screen(const unsigned char *pixels, int w, int h, unsigned char *out, int pitch);

// What the reduction that keeps dotted lines apart needs to know of a
// screen, found once for each.
struct ScreenLook {
    const unsigned char *pixels;        // SCREEN_W * SCREEN_H palette indices
    const unsigned char (*palette)[3];  // COLOURS entries of red, green, blue
    int background;                     // the commonest colour
    unsigned char lighter[COLOURS];     // each colour's palette colour nearest halfway to the background
    unsigned char broken[SCREEN_W * SCREEN_H];  // 1 where a pixel lies on a broken (dotted) line
};

// Looks at these pixels and palette, which must stay as they are while look is used.
void look_at(ScreenLook &look, const unsigned char *pixels, const unsigned char (*palette)[3]);

// The screen scaled to any size (made larger, each pixel is the screen's
// pixel at its place); made smaller, the same reduction, where dotted lines
// stay apart from solid ones: a colour on solid lines goes before those only
// on broken ones, and where the colour taken lies only on broken lines with
// the background between, the gaps of a dotted line are lost, so the pixel
// takes the colour's lighter tone instead.
void scale_screen_look(const ScreenLook &look, int w, int h, unsigned char *out, int pitch);

// The distance between two colours of red, green and blue: the sum of the
// squares of their differences.
int rgb_distance(const unsigned char *a, const unsigned char *b);
// The first of the n colours of table nearest to rgb.
int nearest_colour(const unsigned char *rgb, const unsigned char (*table)[3], int n);
