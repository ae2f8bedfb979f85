// A display built as a module of its own, a shared object loaded only when
// the display opens, so that its libraries are loaded by no other run.
#pragma once

#include <cstddef>

#include "display.h"

// Loads the module file (e.g. "clipdemo-window.so") and returns the Display
// it defines under symbol. The module is looked for only in places that
// come from the program's own path: beside the program (a build) and in the
// modules' directory of an installed program; never in the current
// directory nor anywhere the environment names. Null with a one-line reason
// in why: the module missing, or a library it needs missing, named with the
// Debian package that brings it (package).
const Display *load_display_module(const char *file, const char *symbol, const char *package, char *why,
                                   size_t why_size);
