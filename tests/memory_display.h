// The memory display, for tests and benchmarks: keys come from a queue and
// the frames shown are only counted. The program itself has no use for it;
// a test puts it in place with platform_use.
#pragma once

#include "platform/displays/display.h"
#include "platform/displays/display_table.h"

extern const Display memory_display;

void memory_keys(const unsigned char *codes, int n);
int memory_presents(void);
