// The key codes of the web display: what a PC keyboard gave for a key.
#pragma once

#include "../screen/pc_keys.h"

// Queues the codes of a key pressed in the page, by its name as the browser
// gives it (KeyboardEvent.key): one code for Enter, Esc, Backspace and Tab
// and for a printable ASCII character, a 0 and the scan code for cursor,
// editing and function keys but F11 (the keypad's too when Num Lock is off,
// which the browser names like them), none for the rest: F11 is the
// browser's switch to fullscreen, as it is the window's.
void web_key_codes(const char *key, KeyQueue &keys);
