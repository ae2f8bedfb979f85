// While a display draws on the terminal: what the program writes on its
// standard output and error, where either is a terminal, would land in the
// picture, so it is kept in a temporary file and written out, in full,
// once the display has given the terminal back.
#pragma once

// Sends standard output and error, each that is a terminal, to a temporary
// file of its own.
void keep_terminal_output(void);
// Puts them back and writes what they kept on them.
void write_kept_output(void);
