// The key codes of the web display.
#include "web_keys.h"

#include <cstring>

namespace {

// One row of the table below: a nonzero scan makes the key queue two codes and leaves code unread,
// while scan 0 makes it queue code alone.
struct Named {
    const char *key;
    unsigned char scan;  // 0 for a key of one code
    unsigned char code;
};

const Named named[] = {
    {"Enter", 0, 13},      {"Escape", 0, 27},     {"Backspace", 0, 8},   {"Tab", 0, 9},
    {"F1", 59, 0},         {"F2", 60, 0},         {"F3", 61, 0},         {"F4", 62, 0},
    {"F5", 63, 0},         {"F6", 64, 0},         {"F7", 65, 0},         {"F8", 66, 0},
    {"F9", 67, 0},         {"F10", 68, 0},        {"F12", 134, 0},
    {"Home", 71, 0},       {"ArrowUp", 72, 0},    {"PageUp", 73, 0},     {"ArrowLeft", 75, 0},
    {"ArrowRight", 77, 0}, {"End", 79, 0},        {"ArrowDown", 80, 0},  {"PageDown", 81, 0},
    {"Insert", 82, 0},     {"Delete", 83, 0},
};

}  // namespace

int web_key_codes(const char *key, unsigned char codes[2]) {
    // A name of one character is the character the key types.
    if (key[0] && !key[1]) {
        unsigned char c = key[0];
        if (c < 32 || c > 126) return 0;
        codes[0] = c;
        return 1;
    }
    for (const Named &n : named)
        if (!strcmp(key, n.key)) {
            if (!n.scan) {
                codes[0] = n.code;
                return 1;
            }
            codes[0] = 0;
            codes[1] = n.scan;
            return 2;
        }
    return 0;
}
