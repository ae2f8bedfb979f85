// Recording of the screen as numbered PNG files.
#pragma once

#include <cstddef>

#include "display.h"

// Writes the screen as dir/NNNN.png (dir is created when missing). Returns 1,
// or 0 with a one-line reason in why.
int record_screen(const char *dir, int number, const Screen *screen, char *why, size_t why_size);
