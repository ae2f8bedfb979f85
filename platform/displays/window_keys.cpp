// The key codes of the window display.
#include "window_keys.h"

#include <SDL.h>

namespace {

// A key that gives a 0 and then its scan code.
struct ScanKey {
    SDL_Keycode sym, keypad;  // the key, and its twin on the keypad without Num Lock
    unsigned char scan;
};

// F1 to F10 count up from SCAN_F1, while F12 has a code of its own; F11 has no entry because
// window_fullscreen_key claims it. A keypad of 0 means no twin.
const ScanKey scan_keys[] = {
    {SDLK_F1, 0, SCAN_F1},          {SDLK_F2, 0, SCAN_F1 + 1},       {SDLK_F3, 0, SCAN_F1 + 2},
    {SDLK_F4, 0, SCAN_F1 + 3},      {SDLK_F5, 0, SCAN_F1 + 4},       {SDLK_F6, 0, SCAN_F1 + 5},
    {SDLK_F7, 0, SCAN_F1 + 6},      {SDLK_F8, 0, SCAN_F1 + 7},       {SDLK_F9, 0, SCAN_F1 + 8},
    {SDLK_F10, 0, SCAN_F1 + 9},     {SDLK_F12, 0, SCAN_F12},
    {SDLK_HOME, SDLK_KP_7, SCAN_HOME}, {SDLK_UP, SDLK_KP_8, SCAN_UP},       {SDLK_PAGEUP, SDLK_KP_9, SCAN_PGUP},
    {SDLK_LEFT, SDLK_KP_4, SCAN_LEFT}, {SDLK_RIGHT, SDLK_KP_6, SCAN_RIGHT}, {SDLK_END, SDLK_KP_1, SCAN_END},
    {SDLK_DOWN, SDLK_KP_2, SCAN_DOWN}, {SDLK_PAGEDOWN, SDLK_KP_3, SCAN_PGDN}, {SDLK_INSERT, SDLK_KP_0, SCAN_INS},
    {SDLK_DELETE, SDLK_KP_PERIOD, SCAN_DEL},
};

}  // namespace

// To be asked before window_key_codes, which would queue CODE_ENTER for Alt+Enter too.
bool window_fullscreen_key(int sym, int alt) {
    return sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER));
}

void window_key_codes(int sym, int numlock, KeyQueue &keys) {
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: keys.push_back(CODE_ENTER); return;
    case SDLK_ESCAPE: keys.push_back(CODE_ESC); return;
    case SDLK_BACKSPACE: keys.push_back(CODE_BACKSPACE); return;
    case SDLK_TAB: keys.push_back(CODE_TAB); return;
    }
    // With Num Lock off, keypad 7 gives 0 and SCAN_HOME; with it on, nothing matches here. Testing
    // e.keypad keeps a sym of 0, SDL's unknown key, from matching F1.
    for (const ScanKey &e : scan_keys)
        if (sym == e.sym || (!numlock && e.keypad && sym == e.keypad)) {
            keys.push_back(0);
            keys.push_back(e.scan);
            return;
        }
}

void window_text_codes(const char *text, KeyQueue &keys) {
    // The bytes of a UTF-8 character beyond ASCII are all 128 or more, so it drops out whole
    // without decoding.
    for (const unsigned char *c = (const unsigned char *)text; *c; ++c)
        if (*c >= 32 && *c < 127) keys.push_back(*c);
}
