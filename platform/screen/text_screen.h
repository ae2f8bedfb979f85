// The text screen beside the graphics: clrscr (graphics.h), and the reason
// the screen could not open, which is written after the program's own
// failure text.
#pragma once

// Keeps why as the reason of a failure, written on standard error when the
// program ends, after what it wrote on standard output; replaces one kept.
void keep_failure(const char *why);
// Drops a kept reason: the program goes on after the failure.
void forget_failure(void);
