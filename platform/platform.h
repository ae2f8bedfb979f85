// The platform layer's own settings, chosen on the command line.
#pragma once

#include <string>

// The layer's long options, each taking a value; null-ended.
extern const char *const *const platform_options;
// Takes one of them (its name without "--") with its value. Returns 1, or
// -1 when the value is bad (said on stderr).
int platform_option(const char *name, const char *value);
// The layer's options for --help, one line or more each.
const char *platform_usage(void);

// Writes "clipdemo: " and the formatted text on standard error as one line:
// every byte of it that a terminal would not show as itself is escaped
// (\n, \t, \r, \x1b, ...), so that no quoted argument moves the cursor.
void say(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The text with every byte escaped that say escapes, a zero byte too: for
// quoting text that comes from outside, another program's output say.
std::string escaped(const std::string &text);

// One entry of --help: "  OPTION", then TEXT from the 20th column on, its
// lines (apart by newlines) one under the other; an OPTION too long for the
// column takes a line of its own.
std::string help_entry(const char *option, const char *text);
