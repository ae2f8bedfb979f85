// The table of algorithms: the algorithms the program shows, found by the
// name --algorithm takes, and their list for --algorithm=list.
#pragma once

#include <string>

#include "algorithm.h"

namespace clipdemo {

// The first row: the demonstration's own.
const Algorithm &default_algorithm(void);
// The algorithm of this name, or null.
const Algorithm *find_algorithm(const char *name);
// The algorithms' names and lines, one a line, as --algorithm=list prints them.
std::string algorithm_list(void);

}  // namespace clipdemo
