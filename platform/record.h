// Recording of the screen as numbered PNG files.
#pragma once

#include <cstddef>

#include "display.h"

// Room for any reason below: it may quote a path as long as the system takes.
enum { RECORD_WHY_SIZE = 4096 + 256 };

// Before the first picture: whether pictures can be named in dir and none of
// an earlier run lies there (dir need not exist yet). Returns 1, or 0 with a
// one-line reason in why.
int record_check(const char *dir, char *why, size_t why_size);

// Writes the screen as dir/NNNN.png (dir is created when missing): first as a
// temporary file in dir, then renamed into place, so that a failure leaves no
// partial picture. Returns 1, or 0 with a one-line reason in why.
int record_screen(const char *dir, int number, const Screen *screen, char *why, size_t why_size);
