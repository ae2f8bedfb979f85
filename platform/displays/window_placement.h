// How the window display fits the 640x480 screen to a window of any size:
// in its proportions, centred, as large as fits.
#pragma once

// Where the picture lies in a window: as large as fits, centred.
struct Placement {
    int x, y, w, h;
};
Placement window_placement(int window_w, int window_h);

// The window's size at opening: the largest picture that fits the usable
// area of the desktop (less the window's frame), and at least 640x480; the
// picture fills it.
Placement window_opening(int usable_w, int usable_h);
