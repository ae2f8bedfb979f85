// The terminal display's picture: the screen scaled to the pixels or the
// character cells it takes on the terminal, in the screen's own colours, and
// the forms a terminal reads it in: sixel, PNG and quadrant characters.
#pragma once

#include <cstddef>
#include <string>

#include "display.h"

// No picture is larger than four times the screen each way: nobody sees more.
enum { PICTURE_MAX_W = 4 * SCREEN_W, PICTURE_MAX_H = 4 * SCREEN_H };

// What scaling needs to know of a screen, found once for each.
struct ScreenLook {
    const unsigned char *pixels;        // SCREEN_W * SCREEN_H palette indices
    const unsigned char (*palette)[3];  // COLOURS entries of red, green, blue
    int background;                     // the commonest colour
    unsigned char lighter[COLOURS];        // each colour's palette colour nearest halfway to the background
    unsigned char broken[SCREEN_W * SCREEN_H];  // 1 where a pixel lies on a broken (dotted) line
};

// Looks at these pixels and palette, which must stay as they are while look is used.
void look_at(ScreenLook &look, const unsigned char *pixels, const unsigned char (*palette)[3]);

// The screen scaled to w x h pixels, palette indices row by row. Each pixel
// stands for a block of the screen: the background when that is all the
// block holds, else the commonest other colour in it, so that a line one
// pixel wide never vanishes; a colour on solid lines goes before those only
// on broken ones. Where that colour lies only on broken lines
// with the background between, the gaps of a dotted line are lost, so the
// pixel takes the colour's lighter tone instead.
void scale_screen(const ScreenLook &look, int w, int h, unsigned char *out);

// Appends w x h pixels of an indexed picture, stride bytes a row, as a sixel
// image: a colour register for each palette colour it uses, set to that
// colour as near as sixel's percentages come.
void append_sixel(std::string &out, const unsigned char *pixels, int stride, int w, int h,
                 const unsigned char (*palette)[3]);

// Appends them as a PNG file with the palette's 16 colours, 4 bits a pixel.
void append_png(std::string &out, const unsigned char *pixels, int stride, int w, int h,
               const unsigned char (*palette)[3]);

void append_base64(std::string &out, const unsigned char *data, size_t n);

// A character cell that shows 2 x 2 blocks: those in mask (1 top left, 2 top
// right, 4 bottom left, 8 bottom right) in colour fg, the others in bg.
struct SymbolCell {
    unsigned char mask, fg, bg;
    bool operator==(const SymbolCell &) const = default;
};

// The cells of a picture of 2 * cols x 2 * rows blocks. A cell shows two
// colours: the background behind when it has it, else its commonest one,
// and the commonest of the others, which takes the blocks of any third.
// A cell of one colour has mask 0 and that colour as bg.
void symbol_cells(const unsigned char *blocks, int cols, int rows, int background, SymbolCell *cells);

// The characters for each mask: Unicode quadrants in UTF-8, and ASCII
// characters that look like them.
extern const char *const quadrants[16];
extern const char ascii_quadrants[16];
