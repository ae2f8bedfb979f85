// The codes a PC keyboard gave, which every display gives for its keys: one
// code for Enter, Esc, Backspace and Tab and the printable characters, a 0
// and then the key's scan code for the cursor, editing and function keys;
// the two a display's key() gives besides; and the queue a display holds
// them in to hand them out one by one.
#pragma once

#include <deque>

// What key() returns besides key codes 0-255.
enum {
    KEY_END = -1,   // the key source ended: quit with status 0
    KEY_WAKE = -2,  // signal_fd() (signals.h) became readable: the key wait looks at the signal
};

enum {
    CODE_BACKSPACE = 8,
    CODE_TAB = 9,
    CODE_ENTER = 13,
    CODE_ESC = 27,
};

// The codes that a display's key() has yet to hand out, one at a time, in
// the order they came: of a key (a 0 and the scan code), of typed text, of
// the bytes a terminal sent.
using KeyQueue = std::deque<int>;

// Takes the first code of a queue that holds one.
inline int next_key(KeyQueue &keys) {
    int key = keys.front();
    keys.pop_front();
    return key;
}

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
