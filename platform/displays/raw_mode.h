// The settings in which a terminal gives its keys byte by byte, for the
// displays that read keys from one.
#pragma once

#include <termios.h>

// These settings made raw: no echo, no line editing, no flow control, Enter
// as the carriage return 13 it types, one byte at a time as it comes; the
// signal keys (Ctrl-C, Ctrl-Z, ...) still signal.
inline termios raw_mode(termios t) {
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}
