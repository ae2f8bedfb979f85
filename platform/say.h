// The program's messages on standard error.
#pragma once

// Writes "clipdemo: " and the formatted text on standard error as one line:
// every byte of it that a terminal would not show as itself is escaped
// (\n, \t, \r, \x1b, ...), so that no quoted argument moves the cursor.
void say(const char *format, ...) __attribute__((format(printf, 1, 2)));
