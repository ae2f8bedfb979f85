// The layout of an entry of --help, the same for the demonstration's options
// and the layer's.
#pragma once

#include <string>

// One entry of --help: "  OPTION", then TEXT from the 20th column on, its
// lines (apart by newlines) one under the other; an OPTION too long for the
// column takes a line of its own.
std::string help_entry(const char *option, const char *text);
