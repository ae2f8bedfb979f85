// The window display's key codes, without a screen. They are SDL's key codes:
// a build without SDL skips these tests.
#include <gtest/gtest.h>

#ifdef CLIPDEMO_WINDOW
#include <SDL.h>
#include <string>
#include <vector>

#include "platform/displays/window_keys.h"

namespace {

// Sends single SDL key codes and pieces of text through the window display's key functions and
// compares what lands in the queue, in order, with the codes expected. Every key or text gets a
// fresh queue, so nothing carries over from one case to the next. Keys and text are tested apart:
// a printable key must queue nothing as a key, and its character is expected from the text
// function instead. The fullscreen test needs no queue and looks only at the function's answer.
std::vector<int> Codes(SDL_Keycode sym, int numlock) {
    KeyQueue keys;
    window_key_codes(sym, numlock, keys);
    return std::vector<int>(keys.begin(), keys.end());
}

TEST(WindowKeys, KeysGiveThePcCodes) {
    struct Case {
        SDL_Keycode sym;
        // Compared whole and in order: {0, 59} is two codes with the 0 first, and {} means that
        // the key must queue nothing.
        std::vector<int> codes;
    };
    // F1 to F10 run on from 59, so F5 is 59 + 4 = 63 and F10 is 68. F12 does not continue that
    // run: it is 134.
    const Case cases[] = {
        {SDLK_RETURN, {13}},        {SDLK_KP_ENTER, {13}},   {SDLK_ESCAPE, {27}},     {SDLK_BACKSPACE, {8}},
        {SDLK_TAB, {9}},            {SDLK_F1, {0, 59}},      {SDLK_F2, {0, 60}},      {SDLK_F5, {0, 63}},
        {SDLK_F9, {0, 67}},         {SDLK_F10, {0, 68}},     {SDLK_F12, {0, 134}},
        {SDLK_HOME, {0, 71}},       {SDLK_UP, {0, 72}},      {SDLK_PAGEUP, {0, 73}},  {SDLK_LEFT, {0, 75}},
        {SDLK_RIGHT, {0, 77}},      {SDLK_END, {0, 79}},     {SDLK_DOWN, {0, 80}},    {SDLK_PAGEDOWN, {0, 81}},
        {SDLK_INSERT, {0, 82}},     {SDLK_DELETE, {0, 83}},
        // Printable keys come from text input, F11 is the window's own, and
        // keys a PC did not report give nothing.
        {SDLK_F11, {}},             {SDLK_a, {}},            {SDLK_SPACE, {}},        {SDLK_1, {}},
        {SDLK_F13, {}},             {SDLK_LSHIFT, {}},       {SDLK_RCTRL, {}},        {SDLK_CAPSLOCK, {}},
        {SDLK_NUMLOCKCLEAR, {}},    {SDLK_PRINTSCREEN, {}},  {SDLK_PAUSE, {}},        {SDLK_MENU, {}},
        {SDLK_KP_PLUS, {}},
    };
    for (const Case &c : cases)
        for (int numlock : {0, 1}) EXPECT_EQ(c.codes, Codes(c.sym, numlock)) << SDL_GetKeyName(c.sym) << " numlock " << numlock;
}

TEST(WindowKeys, TheKeypadIsACursorPadWithoutNumLock) {
    // The second number is the code that follows the 0, the same as for the matching cursor key
    // above: keypad 7 gives 71, as Home does.
    const std::pair<SDL_Keycode, int> pad[] = {{SDLK_KP_7, 71}, {SDLK_KP_8, 72}, {SDLK_KP_9, 73}, {SDLK_KP_4, 75},
                                               {SDLK_KP_6, 77}, {SDLK_KP_1, 79}, {SDLK_KP_2, 80}, {SDLK_KP_3, 81},
                                               {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83}};
    for (auto [sym, scan] : pad) {
        EXPECT_EQ((std::vector<int>{0, scan}), Codes(sym, 0)) << SDL_GetKeyName(sym);
        EXPECT_EQ(std::vector<int>{}, Codes(sym, 1)) << SDL_GetKeyName(sym) << ": a digit, from text input";
    }
    // The middle key has no direction, so it stays silent even with num lock off.
    EXPECT_EQ(std::vector<int>{}, Codes(SDLK_KP_5, 0));
}

TEST(WindowKeys, F11AndAltEnterSwitchFullscreen) {
    for (int alt : {0, 1}) {
        EXPECT_TRUE(window_fullscreen_key(SDLK_F11, alt));
        // Compared with alt itself, so Enter must answer exactly 0 or 1, while F11 above has to be
        // true in both rounds.
        EXPECT_EQ(alt, window_fullscreen_key(SDLK_RETURN, alt));
        EXPECT_EQ(alt, window_fullscreen_key(SDLK_KP_ENTER, alt));
        for (SDL_Keycode other : {SDLK_ESCAPE, SDLK_F10, SDLK_F12, SDLK_a, SDLK_SPACE, SDLK_LALT})
            EXPECT_FALSE(window_fullscreen_key(other, alt)) << SDL_GetKeyName(other) << " alt " << alt;
    }
}

TEST(WindowKeys, TextGivesItsPrintableAsciiCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"a", "a"},
        {" ", " "},
        {"~", "~"},
        {"Az09!", "Az09!"},
        {"\xc3\xa9", ""},                     // an e with acute accent
        {"x\xe2\x82\xac" "y", "xy"},          // the euro sign between two letters
        {"\x7f\x1b\r", ""},                   // control characters are keys, not text
        {"", ""},
    };
    // Bytes outside printable ASCII drop out one by one: the euro sign's three are all above 0x7f,
    // so x and y close up to "xy".
    for (auto [text, ascii] : cases) {
        KeyQueue keys;
        window_text_codes(text.c_str(), keys);
        EXPECT_EQ(ascii, std::string(keys.begin(), keys.end())) << text;
    }
}

}  // namespace
#else
TEST(WindowKeys, NeedTheWindowDisplay) { GTEST_SKIP() << "the window display is not built into this program"; }
#endif
