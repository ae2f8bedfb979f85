#include "clipdemo.h"

int main(int argc, char **argv) { return clipdemo::Main(argc, argv); }
