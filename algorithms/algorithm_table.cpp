// The algorithms the program shows, in the order --algorithm=list lists them.
#include "algorithm_table.h"

#include <cstdio>
#include <cstring>

namespace clipdemo {

// Keeps pointers to the algorithms, each defined in its own room, in one table that the default,
// the search by name and the printed list read.
extern const Algorithm sutherland_hodgman, cohen_sutherland, liang_barsky, weiler_atherton;

namespace {

const Algorithm *const algorithm_table[] = {
    &sutherland_hodgman,
    &cohen_sutherland,
    &liang_barsky,
    &weiler_atherton,
};

}  // namespace

const Algorithm &default_algorithm(void) { return *algorithm_table[0]; }

const Algorithm *find_algorithm(const char *name) {
    for (const Algorithm *a : algorithm_table)
        if (!strcmp(a->name, name)) return a;
    return nullptr;
}

std::string algorithm_list(void) {
    std::string list;
    for (const Algorithm *a : algorithm_table) {
        // A row past 299 characters is cut by snprintf and loses its newline, joining the next
        // row.
        char line[300];
        snprintf(line, sizeof line, "%-20s %s\n", a->name, a->about);
        list += line;
    }
    return list;
}

}  // namespace clipdemo
