// The terminal display's picture, the screen scaled (reduce.h) to the pixels
// or the character cells it takes on the terminal, in the forms a terminal
// reads it in: sixel, PNG and quadrant characters.
#pragma once

#include <cstddef>
#include <string>

#include "../screen/screen.h"

// No picture is larger than four times the screen each way: nobody sees more.
enum { PICTURE_MAX_W = 4 * SCREEN_W, PICTURE_MAX_H = 4 * SCREEN_H };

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
