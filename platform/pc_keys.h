// The codes a PC keyboard gave, which every display gives for its keys: one
// code for Enter, Esc, Backspace and Tab and the printable characters, a 0
// and then the key's scan code for the cursor, editing and function keys;
// and how a display holds a key's codes to hand them out one by one.
#pragma once

enum {
    CODE_BACKSPACE = 8,
    CODE_TAB = 9,
    CODE_ENTER = 13,
    CODE_ESC = 27,
};

// The codes of one key or of typed text that a display's key() hands out
// one at a time: a 0 and the scan code, or the text's characters.
struct HeldCodes {
    enum { SIZE = 32 };
    unsigned char codes[SIZE];
    int count = 0, taken = 0;
    bool empty() const { return taken >= count; }
    int next() { return codes[taken++]; }
    // Holds the n codes written into codes.
    void hold(int n) { count = n, taken = 0; }
};

enum {
    SCAN_F1 = 59,  // F1 to F10: 59 to 68
    SCAN_F6 = SCAN_F1 + 5,
    SCAN_F11 = 133,
    SCAN_F12 = 134,
    SCAN_HOME = 71,
    SCAN_UP = 72,
    SCAN_PGUP = 73,
    SCAN_LEFT = 75,
    SCAN_RIGHT = 77,
    SCAN_END = 79,
    SCAN_DOWN = 80,
    SCAN_PGDN = 81,
    SCAN_INS = 82,
    SCAN_DEL = 83,
};
