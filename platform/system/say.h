// The program's messages on standard error.
#pragma once

#include <string>

// Writes "clipdemo: " and the formatted text on standard error as one line:
// every byte of it that a terminal would not show as itself is escaped
// (\n, \t, \r, \x1b, ...), so that no quoted argument moves the cursor.
void say(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The text with every byte escaped that say escapes, a zero byte too: for
// quoting text that comes from outside, another program's output say.
std::string escaped(const std::string &text);
