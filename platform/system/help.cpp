// The layout of an entry of --help, the same for the demonstration's options
// and the layer's.
#include "help.h"

#include <cstring>
#include <string>

namespace {

const size_t text_column = 19;

}  // namespace

std::string help_entry(const char *option, const char *text) {
    std::string entry = std::string("  ") + option;
    // An option too long for its column and two blanks leaves the text to
    // the next line.
    if (entry.size() + 2 > text_column) entry += "\n";
    for (const char *line = text; *line;) {
        size_t n = strcspn(line, "\n");
        size_t used = entry.size() - (entry.rfind('\n') + 1);  // on the current line
        entry.append(text_column - used, ' ');
        entry.append(line, n);
        entry += "\n";
        line += n + (line[n] == '\n');
    }
    return entry;
}
