// The terminal display's input: the key codes a PC keyboard gave, as the
// window display gives them, and the terminal's answers to the display's
// questions about itself, decoded from the bytes a terminal sends.
#pragma once

#include "../screen/pc_keys.h"

enum {
    ESC_WAIT_MS = 50,     // how long a lone Esc waits for the rest of a sequence, in milliseconds
    KEY_MAX_PARAMS = 16,  // numbers kept of a sequence; the rest are read and dropped
    ANSWER_TEXT = 64,     // bytes kept of a string the terminal sends
};

// What the terminal said about itself.
struct TerminalAnswers {
    bool attributes;     // primary device attributes came: every question asked before is answered
    bool sixel;          // among them attribute 4, sixel graphics
    bool kitty;          // the kitty graphics query was answered OK
    bool direct_colour;  // a 24-bit background colour was reported back as set
    int cell_w, cell_h;  // the cell size in pixels (CSI 6 ; h ; w t); 0 when not said
    int area_w, area_h;  // the text area in pixels (CSI 4 ; h ; w t); 0 when not said
    int sixel_max_w, sixel_max_h;  // the largest sixel image (XTSMGRAPHICS); 0 when not said
    char version[ANSWER_TEXT];  // the terminal's name and version (XTVERSION), "" when not said
};

// Fed the terminal's bytes as they come, in pieces of any size, the decoder
// appends the codes of each whole key: 13 for Enter (CR or LF, keypad Enter),
// 8 for Backspace, 9 for Tab, printable ASCII as itself, a 0 and the scan
// code for cursor, editing and function keys, KEY_END for the terminal's
// end-of-file character, and 27 for each Esc that begins no sequence. Alt-
// modified keys, other control bytes, non-ASCII characters, the terminal's
// answers and unknown or malformed sequences are taken whole and give no key;
// answers are noted in answers.
struct InputDecoder {
    unsigned char eof;  // the end-of-file character (stty eof), 0 for none
    int state;
    char prefix;        // < = > or ? before the numbers of a control sequence, else 0
    bool odd;           // parameters out of order, sub-parameters or intermediate bytes
    int nparams;        // numbers begun so far, at most KEY_MAX_PARAMS
    int params[KEY_MAX_PARAMS];
    int utf8_left;      // continuation bytes still to come
    char introducer;    // of the string being read: P, _, ], ^ or X
    int ntext;
    char text[ANSWER_TEXT];  // its first bytes
    TerminalAnswers answers;
};

// A decoder in its ground state that knows nothing of the terminal yet.
InputDecoder input_decoder(unsigned char eof);
void input_feed(InputDecoder &d, unsigned char byte, KeyQueue &codes);
// In the middle of a sequence, or after an Esc that may begin one.
bool input_pending(const InputDecoder &d);
// No more bytes came within ESC_WAIT_MS: a lone Esc gives 27, the beginning
// of anything else is dropped.
void input_expire(InputDecoder &d, KeyQueue &codes);
