// The key codes of the window display: what a PC keyboard gave for a key.
#pragma once

#include "../screen/pc_keys.h"

// Whether a key is the window's own switch between fullscreen and a window,
// which the program never sees: F11, or Enter with Alt held.
bool window_fullscreen_key(int sym, int alt);

// Queues the codes of a key pressed in the window, by its SDL key code and
// whether Num Lock is on: one code for Enter, Esc, Backspace and Tab, a 0
// and the scan code for cursor, editing and function keys but F11, none for
// the rest (the printable characters come from text input).
void window_key_codes(int sym, int numlock, KeyQueue &keys);

// Queues the codes of text typed in the window (UTF-8): its printable ASCII
// characters, the rest dropped.
void window_text_codes(const char *text, KeyQueue &keys);
