// No screen: every byte of standard input is one key code.
#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "display.h"
#include "raw_mode.h"
#include "../system/signals.h"

namespace {

termios saved;
bool raw;

// Safe in a signal handler.
void restore_terminal() { tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved); }

// A terminal on standard input gives its keys at once, without echo, and
// Enter as the carriage return 13 it types.
int open_headless(char *, size_t) {
    raw = false;
    if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0) {
        termios t = raw_mode(saved);
        raw = tcsetattr(STDIN_FILENO, TCSAFLUSH, &t) == 0;
        if (raw) restore_on_fatal_signals(restore_terminal);
    }
    return 1;
}

void present_headless(const Screen *) {}

int key_headless(void) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_fd(), POLLIN, 0}};
    for (;;) {
        if (poll(fds, fds[1].fd < 0 ? 1 : 2, -1) < 0) {
            if (errno == EINTR) continue;
            return KEY_END;
        }
        if (fds[1].revents) return KEY_WAKE;
        unsigned char byte;
        if (fds[0].revents) {
            ssize_t n = read(STDIN_FILENO, &byte, 1);
            if (n == 1) return byte;
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            return KEY_END;
        }
    }
}

void close_headless(void) {
    if (raw) {
        release_fatal_signals();
        restore_terminal();
    }
    raw = false;
}

}  // namespace

extern const Display headless_display = {"headless", open_headless, present_headless, key_headless,
                                         close_headless, nullptr, nullptr};
