// Where the window display puts the screen in its window, without a window.
#include <gtest/gtest.h>

#include <string>

#include "platform/displays/window_placement.h"

namespace {

// Checks the arithmetic that fits a 4:3 picture into a window and picks the window's opening size,
// from plain numbers alone. Results are compared as text, so a failure shows whole sizes; the same
// helper also writes the x and y offsets.
std::string size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

TEST(WindowPlacement, ThePictureIsAsLargeAsFitsInItsProportionsCentred) {
    struct Case {
        int window_w, window_h;
        Placement want;
    };
    // Fractions are cut off: in 1000x700 the width is 700 * 4 / 3 = 933, and half of the 67
    // columns left over gives x = 33.
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},     {1280, 960, {0, 0, 1280, 960}},   {1280, 720, {160, 0, 960, 720}},
        {1280, 1000, {0, 20, 1280, 960}}, {1000, 700, {33, 0, 933, 700}},   {1920, 1080, {240, 0, 1440, 1080}},
        {400, 300, {0, 0, 400, 300}},     {640, 100, {253, 0, 133, 100}},   {100, 640, {0, 282, 100, 75}},
    };
    for (const Case &c : cases) {
        Placement p = window_placement(c.window_w, c.window_h);
        EXPECT_EQ(size(c.want.w, c.want.h) + "+" + size(c.want.x, c.want.y), size(p.w, p.h) + "+" + size(p.x, p.y))
            << "window " << size(c.window_w, c.window_h);
    }
}

TEST(WindowPlacement, TheWindowOpensAsLargeAsTheDesktopHoldsAndNoSmallerThanTheScreen) {
    struct Case {
        int usable_w, usable_h, want_w, want_h;
    };
    const Case cases[] = {
        {1280, 1024, 1280, 960}, {1024, 768, 1024, 768}, {1024, 744, 992, 744}, {1918, 1055, 1406, 1054},
        {800, 600, 800, 600},    {600, 400, 640, 480},   {3840, 2160, 2880, 2160},
    };
    for (const Case &c : cases) {
        // The opening size goes back through the placement, which must fill it without bars:
        // 1406x1054 holds by width, since 1406 * 3 / 4 cuts to 1054.
        Placement p = window_opening(c.usable_w, c.usable_h), filled = window_placement(p.w, p.h);
        EXPECT_EQ(size(c.want_w, c.want_h), size(p.w, p.h)) << "usable " << size(c.usable_w, c.usable_h);
        EXPECT_EQ(size(p.w, p.h), size(filled.w, filled.h)) << "usable " << size(c.usable_w, c.usable_h);
    }
}

}  // namespace
