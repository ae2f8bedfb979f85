// The key codes of the terminal display, decoded from the bytes a terminal
// sends: the codes a PC keyboard gave, as the window display gives them.
#pragma once

#include <deque>

// How long a lone Esc waits for the rest of a sequence, in milliseconds.
enum { ESC_WAIT_MS = 50 };

// Fed the terminal's bytes as they come, in pieces of any size, it appends
// the codes of each whole key: 13 for Enter (CR or LF, keypad Enter), 8 for
// Backspace, 9 for Tab, printable ASCII as itself, a 0 and the scan code for
// cursor, editing and function keys, KEY_END for the terminal's end-of-file
// character. Alt-modified keys, other control bytes, non-ASCII characters and
// unknown or malformed sequences are taken whole and give nothing. A sequence
// never gives 27; only a lone Esc does, through expire().
class KeyDecoder {
public:
    // eof: the end-of-file character (stty eof), 0 for none.
    explicit KeyDecoder(unsigned char eof = 4) : eof_(eof) {}

    void feed(unsigned char byte, std::deque<int> &codes);
    // In the middle of a sequence, or after an Esc that may begin one.
    bool pending() const { return state_ != GROUND; }
    // No more bytes came within ESC_WAIT_MS: a lone Esc gives 27, the
    // beginning of anything else is dropped.
    void expire(std::deque<int> &codes);

private:
    enum State { GROUND, ESC, CSI, SS3, LINUX_F, UTF8 };
    void finish(unsigned char final, std::deque<int> &codes);
    void reset();

    unsigned char eof_;
    State state_ = GROUND;
    bool alt_ = false;           // an Esc came first: Alt-modified, gives nothing
    bool private_ = false;       // parameters begin with < = > ? or hold ':'
    bool intermediate_ = false;  // bytes 0x20-0x2F before the final byte
    int nparams_ = 0;            // numbers seen so far, at most 2 kept
    int params_[2] = {0, 0};
    bool digits_ = false;        // the current number has a digit
    int utf8_left_ = 0;          // continuation bytes still to come
};
