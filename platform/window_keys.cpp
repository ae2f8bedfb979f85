// The key codes of the window display.
#include "window_keys.h"

#include <SDL.h>

namespace {

struct Extended {
    SDL_Keycode sym, keypad;  // the key, and its twin on the keypad without Num Lock
    unsigned char scan;
};

// F11 has no row because window_fullscreen_key claims it, so window_key_codes gives 0 for it.
const Extended extended[] = {
    {SDLK_F1, 0, 59},  {SDLK_F2, 0, 60},  {SDLK_F3, 0, 61},  {SDLK_F4, 0, 62},
    {SDLK_F5, 0, 63},  {SDLK_F6, 0, 64},  {SDLK_F7, 0, 65},  {SDLK_F8, 0, 66},
    {SDLK_F9, 0, 67},  {SDLK_F10, 0, 68}, {SDLK_F12, 0, 134},
    {SDLK_HOME, SDLK_KP_7, 71},     {SDLK_UP, SDLK_KP_8, 72},   {SDLK_PAGEUP, SDLK_KP_9, 73},
    {SDLK_LEFT, SDLK_KP_4, 75},     {SDLK_RIGHT, SDLK_KP_6, 77}, {SDLK_END, SDLK_KP_1, 79},
    {SDLK_DOWN, SDLK_KP_2, 80},     {SDLK_PAGEDOWN, SDLK_KP_3, 81}, {SDLK_INSERT, SDLK_KP_0, 82},
    {SDLK_DELETE, SDLK_KP_PERIOD, 83},
};

}  // namespace

bool window_fullscreen_key(int sym, int alt) {
    return sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER));
}

int window_key_codes(int sym, int numlock, unsigned char codes[2]) {
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: codes[0] = 13; return 1;
    case SDLK_ESCAPE: codes[0] = 27; return 1;
    case SDLK_BACKSPACE: codes[0] = 8; return 1;
    case SDLK_TAB: codes[0] = 9; return 1;
    }
    // With Num Lock off, keypad 8 matches the Up row and gives 0, 72; with it on, it matches no
    // row and gives nothing here. A keypad of 0 means no twin, and testing it first keeps an
    // unknown key, whose sym is 0, from passing as F1.
    for (const Extended &e : extended)
        if (sym == e.sym || (!numlock && e.keypad && sym == e.keypad)) {
            codes[0] = 0;
            codes[1] = e.scan;
            return 2;
        }
    return 0;
}

// Writes no terminating zero, so the caller must go by the count.
int window_text_codes(const char *text, unsigned char *codes) {
    int n = 0;
    // Every byte of a multi-byte UTF-8 character is 128 or more, so "aé" (61 C3 A9) gives just 97.
    for (const unsigned char *c = (const unsigned char *)text; *c; ++c)
        if (*c >= 32 && *c < 127) codes[n++] = *c;
    return n;
}
