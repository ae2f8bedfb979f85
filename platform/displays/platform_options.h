// The layer's options, which the program's command line takes beside its
// own: --display, --record and the displays' own, with their lines of
// --help. The display table (display_table.cpp) holds them.
#pragma once

// The layer's long options, each taking a value; null-ended.
extern const char *const *const platform_options;
// Takes one of them (its name without "--") with its value. Returns 1; -1
// when the value is bad, or -2 when it cannot be used here (a directory to
// record in that cannot be written), said on stderr.
int platform_option(const char *name, const char *value);
// The layer's options for --help, one line or more each.
const char *platform_usage(void);
// What this build of the layer has, as names separated by blanks: each
// display built in or as a module, in the table's order, then record when
// --record is built in ("window terminal headless record").
const char *platform_features(void);
