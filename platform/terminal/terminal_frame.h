// What the terminal display sends: the screen as a frame of bytes (the
// picture in the mode's images or symbols, the text rows in its colours),
// as far as it changed since the last frame sent. No input or output here.
#pragma once

#include <string>
#include <vector>

#include "../screen/screen.h"
#include "../pictures/reduce.h"
#include "terminal_layout.h"
#include "terminal_mode.h"
#include "terminal_picture.h"

// Deletes every kitty image of the program.
extern const char kitty_delete[];

struct TerminalFrame {
    TerminalMode mode;

    // The latest screen, kept to be drawn again after a resize: its pixels
    // with the texts taken out (the colour behind each in its place), the
    // texts with those colours, and what scaling needs to know of it.
    unsigned char pixels[SCREEN_W * SCREEN_H];
    unsigned char palette[COLOURS][3];
    std::vector<RowText> texts;
    ScreenLook look;
    int codes[COLOURS];  // each colour's number in the 256 or 16 colours
    bool shown;          // a screen was taken

    // What is on the terminal now, to send only what changes.
    Layout drawn;
    bool fresh;                                // nothing is known to be there: draw everything
    std::vector<unsigned char> picture_shown;  // the pixels of the images
    std::vector<SymbolCell> cells_shown;
    std::string title_shown, message_shown;

    // Scratch, kept for its room.
    std::vector<unsigned char> picture, blocks;
    std::vector<SymbolCell> cells;
    std::string png;
};

// Starts a frame with nothing shown on a terminal of this mode.
void frame_start(TerminalFrame &f, const TerminalMode &mode);
// Takes the screen to show.
void frame_screen(TerminalFrame &f, const Screen *screen);
// The bytes that bring the terminal from what it shows to the latest screen
// at layout l, as one synchronized update; everything when l is not the
// layout last drawn or f.fresh is set. "" before the first screen.
std::string frame_update(TerminalFrame &f, const Layout &l);
