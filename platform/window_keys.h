// The key codes of the window display: what a PC keyboard gave for a key.
#pragma once

// Whether a key is the window's own switch between fullscreen and a window,
// which the program never sees: F11, or Enter with Alt held.
bool window_fullscreen_key(int sym, int alt);

// The codes of a key pressed in the window, by its SDL key code and whether
// Num Lock is on: one code for Enter, Esc, Backspace and Tab, a 0 and the
// scan code for cursor, editing and function keys but F11, none for the rest
// (the printable characters come from text input). Returns how many it wrote.
int window_key_codes(int sym, int numlock, unsigned char codes[2]);

// The codes of text typed in the window (UTF-8): its printable ASCII
// characters, the rest dropped. Returns how many it wrote, at most strlen(text).
int window_text_codes(const char *text, unsigned char *codes);
