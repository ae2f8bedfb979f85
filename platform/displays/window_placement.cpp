// Where the window display puts the screen in its window, and the window's
// size at opening.
#include "window_placement.h"

#include <algorithm>

#include "../screen/screen.h"

Placement window_placement(int window_w, int window_h) {
    int w = window_w, h = window_w * SCREEN_H / SCREEN_W;
    if (h > window_h) h = window_h, w = window_h * SCREEN_W / SCREEN_H;
    return Placement{(window_w - w) / 2, (window_h - h) / 2, w, h};
}

// The picture's height from its width, so that the picture fills the window.
Placement window_opening(int usable_w, int usable_h) {
    Placement p = window_placement(std::max(usable_w, (int)SCREEN_W), std::max(usable_h, (int)SCREEN_H));
    p.h = p.w * SCREEN_H / SCREEN_W;
    return p;
}
