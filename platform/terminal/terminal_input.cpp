// The input decoder of the terminal display: xterm, VT220, rxvt and Linux
// console key sequences and the terminal's answers, as ECMA-48 frames them.
#include "terminal_input.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum State { GROUND, ESC, CSI, SS3, LINUX_F, UTF8, STRING, STRING_ESC };

// Scan codes of the keys a sequence names by a letter: cursor keys, Home,
// End and F1-F4; lower-case a-d are rxvt's modified cursor keys.
int letter_scan(unsigned char c) {
    switch (c) {
    case 'A': case 'a': return SCAN_UP;
    case 'B': case 'b': return SCAN_DOWN;
    case 'C': case 'c': return SCAN_RIGHT;
    case 'D': case 'd': return SCAN_LEFT;
    case 'H': return SCAN_HOME;
    case 'F': return SCAN_END;
    case 'P': return SCAN_F1;
    case 'Q': return SCAN_F1 + 1;
    case 'R': return SCAN_F1 + 2;
    case 'S': return SCAN_F1 + 3;
    }
    return 0;
}

// Scan codes of the VT220 keys, Esc [ n ~.
int number_scan(int n) {
    switch (n) {
    case 1: case 7: return SCAN_HOME;  // 7: rxvt
    case 2: return SCAN_INS;
    case 3: return SCAN_DEL;
    case 4: case 8: return SCAN_END;  // 8: rxvt
    case 5: return SCAN_PGUP;
    case 6: return SCAN_PGDN;
    case 23: return SCAN_F11;
    case 24: return SCAN_F12;
    }
    if (n >= 11 && n <= 15) return SCAN_F1 + n - 11;  // F1-F5
    if (n >= 17 && n <= 21) return SCAN_F6 + n - 17;  // F6-F10
    return 0;
}

// What the keypad gives in application mode, Esc O letter: Enter and the
// characters printed on its keys.
int keypad_code(unsigned char c) {
    if (c == 'M') return CODE_ENTER;
    if (c == 'X') return '=';
    if (c >= 'j' && c <= 'y') return "*+,-./0123456789"[c - 'j'];
    return -1;
}

void reset(InputDecoder &d) {
    d.state = GROUND;
    d.prefix = 0;
    d.odd = false;
    d.nparams = 0;
    memset(d.params, 0, sizeof d.params);
    d.utf8_left = 0;
    d.ntext = 0;
}

// The first byte of a UTF-8 character: it is taken whole.
void begin_character(InputDecoder &d, unsigned char byte) {
    d.state = UTF8;
    d.utf8_left = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : 1;
}

// The numbers ; separated in text, ':' taken as ';' and empty ones skipped,
// are these in this order, with nothing else in between.
bool numbers_are(const char *text, const char *numbers) {
    std::string plain;
    for (const char *c = text; *c; ++c) {
        char b = *c == ':' ? ';' : *c;
        if (b == ';' && (plain.empty() || plain.back() == ';')) continue;
        plain += b;
    }
    return plain.find(numbers) != std::string::npos;
}

// A whole string: a device control string or an application program command.
void finish_string(InputDecoder &d) {
    d.text[d.ntext] = '\0';
    TerminalAnswers &a = d.answers;
    if (d.introducer == 'P' && !strncmp(d.text, ">|", 2)) {
        snprintf(a.version, sizeof a.version, "%s", d.text + 2);
    } else if (d.introducer == 'P' && !strncmp(d.text, "1$r", 3)) {
        // The background set before the question, 1, 2, 3 as red, green, blue.
        if (numbers_are(d.text + 3, "48;2;1;2;3m")) a.direct_colour = true;
    } else if (d.introducer == '_' && d.text[0] == 'G' && strstr(d.text, ";OK")) {
        a.kitty = true;
    }
    reset(d);
}

// A whole control sequence with a prefix: the terminal's answers.
void finish_answer(InputDecoder &d, unsigned char final) {
    TerminalAnswers &a = d.answers;
    if (d.prefix == '?' && final == 'c') {
        a.attributes = true;
        for (int i = 0; i < d.nparams; ++i)
            if (d.params[i] == 4) a.sixel = true;
    }
    if (d.prefix == '?' && final == 'S' && d.nparams == 4 && d.params[0] == 2 && d.params[1] == 0) {
        a.sixel_max_w = d.params[2];
        a.sixel_max_h = d.params[3];
    }
}

// A whole sequence, Esc [ or Esc O, ended by the byte final.
void finish(InputDecoder &d, unsigned char final, KeyQueue &codes) {
    bool csi = d.state == CSI;
    int n = d.params[0], mod = d.params[1], count = d.nparams;
    bool unknown = d.prefix || d.odd || count > 2;
    if (csi && d.prefix) finish_answer(d, final);
    if (csi && !d.prefix && !d.odd && final == 't' && count == 3 && (n == 6 || n == 4)) {
        TerminalAnswers &a = d.answers;
        (n == 6 ? a.cell_h : a.area_h) = d.params[1];
        (n == 6 ? a.cell_w : a.area_w) = d.params[2];
    }
    reset(d);
    // Esc O takes its one number, if any, as the modifier.
    if (!csi && count == 1) mod = n, n = 0, count = 2;
    // The modifier is 1 + Shift 1 + Alt 2 + Ctrl 4 + Meta 8; Alt and Meta
    // make the key give nothing, Shift and Ctrl leave it as it is.
    if (unknown || (mod > 1 && (mod - 1) & 10)) return;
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

}  // namespace

InputDecoder input_decoder(unsigned char eof) {
    InputDecoder d = {};
    d.eof = eof;
    reset(d);
    return d;
}

bool input_pending(const InputDecoder &d) { return d.state != GROUND; }

void input_expire(InputDecoder &d, KeyQueue &codes) {
    if (d.state == ESC) codes.push_back(CODE_ESC);
    reset(d);
}

void input_feed(InputDecoder &d, unsigned char byte, KeyQueue &codes) {
    switch (d.state) {
    case GROUND:
        break;
    case ESC:
        reset(d);
        if (byte == '[') {
            d.state = CSI;
        } else if (byte == 'O') {
            d.state = SS3;
        } else if (byte == 'P' || byte == '_' || byte == ']' || byte == '^' || byte == 'X') {
            d.state = STRING;
            d.introducer = byte;
        } else if (byte == 0x1b) {
            // Esc Esc: the first was a key of its own; the second may begin a sequence.
            codes.push_back(CODE_ESC);
            d.state = ESC;
        } else if (byte >= 0xc2 && byte <= 0xf4) {
            begin_character(d, byte);  // Alt and a non-ASCII character
        }
        // Alt and any other key gives nothing.
        return;
    case CSI:
    case SS3:
        if (byte >= 0x40 && byte <= 0x7e) {
            if (d.state == CSI && byte == '[' && !d.nparams && !d.prefix && !d.odd)
                d.state = LINUX_F;
            else
                finish(d, byte, codes);
            return;
        }
        if (byte >= 0x20 && byte <= 0x3f) {
            if (byte <= 0x2f) {
                d.odd = true;  // an intermediate byte
            } else if (byte >= '<' && !d.nparams && !d.prefix && !d.odd) {
                d.prefix = byte;
            } else if (byte == ':' || byte >= '<' || d.odd) {
                d.odd = true;  // parameters out of order or not plain numbers
            } else if (byte == ';') {
                if (d.nparams == 0) d.nparams = 1;
                if (d.nparams < KEY_MAX_PARAMS)
                    ++d.nparams;
                else
                    d.odd = true;  // more than any answer or key carries
            } else {
                if (d.nparams == 0) d.nparams = 1;
                int &p = d.params[d.nparams - 1];
                if (p < 10000) p = p * 10 + (byte - '0');
            }
            return;
        }
        // Any other byte breaks the sequence off; the sequence gives nothing
        // and the byte counts on its own.
        reset(d);
        break;
    case LINUX_F:
        if (byte >= 0x20 && byte <= 0x7e) {
            reset(d);
            if (byte >= 'A' && byte <= 'E') {
                codes.push_back(0);
                codes.push_back(SCAN_F1 + byte - 'A');  // Linux console F1-F5
            }
            return;
        }
        reset(d);
        break;
    case UTF8:
        if (byte >= 0x80 && byte <= 0xbf) {
            if (--d.utf8_left == 0) reset(d);
            return;
        }
        reset(d);
        break;
    case STRING:
        if (byte == 0x1b) {
            d.state = STRING_ESC;
            return;
        }
        if (byte == 0x07) {  // BEL ends an operating system command
            finish_string(d);
            return;
        }
        if (byte >= 0x20) {
            if (d.ntext < ANSWER_TEXT - 1) d.text[d.ntext++] = byte;
            return;
        }
        // A control byte: no answer holds one, so this was a key after an
        // Alt-modified P, _, ], ^ or X; it counts on its own.
        reset(d);
        break;
    case STRING_ESC:
        if (byte == '\\') {
            finish_string(d);
            return;
        }
        // Another sequence begins: the string is dropped.
        reset(d);
        d.state = ESC;
        input_feed(d, byte, codes);
        return;
    }

    // A byte on its own.
    if (d.eof && byte == d.eof) {
        codes.push_back(KEY_END);
    } else if (byte == 0x1b) {
        d.state = ESC;
    } else if (byte == '\r' || byte == '\n') {
        codes.push_back(CODE_ENTER);
    } else if (byte == 0x7f || byte == 8) {
        codes.push_back(CODE_BACKSPACE);
    } else if (byte == '\t' || (byte >= 0x20 && byte < 0x7f)) {
        codes.push_back(byte);
    } else if (byte >= 0xc2 && byte <= 0xf4) {
        begin_character(d, byte);  // a non-ASCII character gives nothing
    }
}
