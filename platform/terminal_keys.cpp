// The key decoder of the terminal display: xterm, VT220, rxvt and Linux
// console sequences, as ECMA-48 frames them.
#include "terminal_keys.h"

#include "display.h"

namespace {

// Scan codes of the keys a sequence names by a letter: cursor keys, Home,
// End and F1-F4; lower-case a-d are rxvt's modified cursor keys.
int letter_scan(unsigned char c) {
    switch (c) {
    case 'A': case 'a': return 72;
    case 'B': case 'b': return 80;
    case 'C': case 'c': return 77;
    case 'D': case 'd': return 75;
    case 'H': return 71;
    case 'F': return 79;
    case 'P': return 59;
    case 'Q': return 60;
    case 'R': return 61;
    case 'S': return 62;
    }
    return 0;
}

// Scan codes of the VT220 keys, Esc [ n ~.
int number_scan(int n) {
    switch (n) {
    case 1: case 7: return 71;  // Home (7: rxvt)
    case 2: return 82;          // Ins
    case 3: return 83;          // Del
    case 4: case 8: return 79;  // End (8: rxvt)
    case 5: return 73;          // PgUp
    case 6: return 81;          // PgDn
    case 23: return 133;        // F11
    case 24: return 134;        // F12
    }
    if (n >= 11 && n <= 15) return 59 + n - 11;  // F1-F5
    if (n >= 17 && n <= 21) return 64 + n - 17;  // F6-F10
    return 0;
}

// What the keypad gives in application mode, Esc O letter: Enter and the
// characters printed on its keys.
int keypad_code(unsigned char c) {
    if (c == 'M') return 13;
    if (c == 'X') return '=';
    if (c >= 'j' && c <= 'y') return "*+,-./0123456789"[c - 'j'];
    return -1;
}

}  // namespace

void KeyDecoder::reset() {
    state_ = GROUND;
    alt_ = private_ = intermediate_ = digits_ = false;
    nparams_ = 0;
    params_[0] = params_[1] = 0;
    utf8_left_ = 0;
}

void KeyDecoder::expire(std::deque<int> &codes) {
    if (state_ == ESC && !alt_) codes.push_back(27);
    reset();
}

// A whole sequence, Esc [ or Esc O, ended by the byte final.
void KeyDecoder::finish(unsigned char final, std::deque<int> &codes) {
    bool csi = state_ == CSI, alt = alt_;
    int n = params_[0], mod = params_[1], count = nparams_;
    bool unknown = private_ || intermediate_ || count > 2;
    reset();
    // Esc O takes its one number, if any, as the modifier.
    if (!csi && count == 1) mod = n, n = 0, count = 2;
    // The modifier is 1 + Shift 1 + Alt 2 + Ctrl 4 + Meta 8; Alt and Meta
    // make the key give nothing, Shift and Ctrl leave it as it is.
    if (unknown || alt || (mod > 1 && (mod - 1) & 10)) return;
    int scan = 0;
    if (final == '~' || final == '^' || final == '@') {
        if (csi) scan = number_scan(n);
    } else if (n <= 1) {
        if (!csi && keypad_code(final) >= 0) {
            codes.push_back(keypad_code(final));
            return;
        }
        scan = letter_scan(final);
    }
    if (scan) {
        codes.push_back(0);
        codes.push_back(scan);
    }
}

void KeyDecoder::feed(unsigned char byte, std::deque<int> &codes) {
    switch (state_) {
    case GROUND:
        break;
    case ESC:
        if (byte == '[') {
            state_ = CSI;
        } else if (byte == 'O') {
            state_ = SS3;
        } else if (byte == 0x1b && !alt_) {
            alt_ = true;  // Esc Esc [ A and the like: Alt with a sequence
        } else {
            // Alt and a key: taken, with a UTF-8 character whole.
            reset();
            if (byte >= 0xc2 && byte <= 0xf4) {
                state_ = UTF8;
                alt_ = true;
                utf8_left_ = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : 1;
            }
        }
        return;
    case CSI:
    case SS3:
        if (byte >= 0x40 && byte <= 0x7e) {
            if (state_ == CSI && byte == '[' && !nparams_ && !private_ && !intermediate_)
                state_ = LINUX_F;
            else
                finish(byte, codes);
            return;
        }
        if (byte >= 0x20 && byte <= 0x3f) {
            if (byte <= 0x2f) {
                intermediate_ = true;
            } else if (intermediate_ || byte == ':' || byte >= '<') {
                private_ = true;  // parameters out of order or not plain numbers
            } else if (byte == ';') {
                if (nparams_ == 0) nparams_ = 1;
                ++nparams_;
                digits_ = false;
            } else {
                if (nparams_ == 0) nparams_ = 1;
                int &p = params_[nparams_ <= 2 ? nparams_ - 1 : 1];
                if (p < 10000) p = p * 10 + (byte - '0');
                digits_ = true;
            }
            return;
        }
        // Any other byte breaks the sequence off; the sequence gives nothing
        // and the byte counts on its own.
        reset();
        break;
    case LINUX_F:
        if (byte >= 0x20 && byte <= 0x7e) {
            bool alt = alt_;
            reset();
            if (!alt && byte >= 'A' && byte <= 'E') {
                codes.push_back(0);
                codes.push_back(59 + byte - 'A');  // Linux console F1-F5
            }
            return;
        }
        reset();
        break;
    case UTF8:
        if (byte >= 0x80 && byte <= 0xbf) {
            if (--utf8_left_ == 0) reset();
            return;
        }
        reset();
        break;
    }

    // A byte on its own.
    if (eof_ && byte == eof_) {
        codes.push_back(KEY_END);
    } else if (byte == 0x1b) {
        state_ = ESC;
    } else if (byte == '\r' || byte == '\n') {
        codes.push_back(13);
    } else if (byte == 0x7f || byte == 8) {
        codes.push_back(8);
    } else if (byte == '\t' || (byte >= 0x20 && byte < 0x7f)) {
        codes.push_back(byte);
    } else if (byte >= 0xc2 && byte <= 0xf4) {
        state_ = UTF8;  // a non-ASCII character: taken whole, gives nothing
        utf8_left_ = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : 1;
    }
}
