// The program's entry.
#include <cstdlib>

#include "clipdemo.h"

// exit rather than return: in a web page a main that waited for keys has no
// caller left to take its result.
int main(int argc, char **argv) { exit(clipdemo::Main(argc, argv)); }
