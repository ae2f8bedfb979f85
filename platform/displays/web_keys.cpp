// The key codes of the web display.
#include "web_keys.h"

#include <cstring>

namespace {

// A row gives one key name of the page its codes: a nonzero scan selects the two-code form, and
// code is then left unused.
struct Named {
    const char *key;
    unsigned char scan;  // 0 for a key of one code
    unsigned char code;
};

// Names are matched exactly, case included. One without a row, such as F11 or Shift, queues
// nothing, so web_key() asks the page again.
const Named named[] = {
    {"Enter", 0, CODE_ENTER},          {"Escape", 0, CODE_ESC},         {"Backspace", 0, CODE_BACKSPACE},
    {"Tab", 0, CODE_TAB},              {"F1", SCAN_F1, 0},              {"F2", SCAN_F1 + 1, 0},
    {"F3", SCAN_F1 + 2, 0},            {"F4", SCAN_F1 + 3, 0},          {"F5", SCAN_F1 + 4, 0},
    {"F6", SCAN_F1 + 5, 0},            {"F7", SCAN_F1 + 6, 0},          {"F8", SCAN_F1 + 7, 0},
    {"F9", SCAN_F1 + 8, 0},            {"F10", SCAN_F1 + 9, 0},         {"F12", SCAN_F12, 0},
    {"Home", SCAN_HOME, 0},            {"ArrowUp", SCAN_UP, 0},         {"PageUp", SCAN_PGUP, 0},
    {"ArrowLeft", SCAN_LEFT, 0},       {"ArrowRight", SCAN_RIGHT, 0},   {"End", SCAN_END, 0},
    {"ArrowDown", SCAN_DOWN, 0},       {"PageDown", SCAN_PGDN, 0},      {"Insert", SCAN_INS, 0},
    {"Delete", SCAN_DEL, 0},
};

}  // namespace

void web_key_codes(const char *key, KeyQueue &keys) {
    // A name of one character is the character the key types.
    if (key[0] && !key[1]) {
        unsigned char c = key[0];
        // Keeps to printable ASCII. A character beyond it, such as é, takes several bytes in
        // UTF-8, so it goes to the table instead and matches no row.
        if (c >= 32 && c <= 126) keys.push_back(c);
        return;
    }
    for (const Named &n : named)
        if (!strcmp(key, n.key)) {
            if (n.scan) {
                // The 0 must go in first, as it marks the next code as a scan code: ArrowUp queues
                // 0, then SCAN_UP.
                keys.push_back(0);
                keys.push_back(n.scan);
            } else {
                keys.push_back(n.code);
            }
            return;
        }
}
