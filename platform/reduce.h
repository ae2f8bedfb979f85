// The screen shown smaller than it is, so that no pixel off the background
// vanishes: for the displays that cannot show all 640x480 pixels.
#pragma once

// The screen reduced to w x h palette indices, rows `pitch` apart: each
// output pixel takes the commonest colour, other than the background (the
// screen's commonest), of the block of screen pixels it covers; the
// background only when the block is all background.
void reduce_screen(const unsigned char *pixels, int w, int h, unsigned char *out, int pitch);
