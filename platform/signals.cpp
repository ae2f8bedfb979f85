// Installing and putting back signal handlers, and the handlers' wake-up pipe.
#include "signals.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

void catch_signals(const int *sigs, size_t n, void (*handler)(int), struct sigaction *saved) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < n; ++i) {
        sigaction(sigs[i], nullptr, &saved[i]);
        if (saved[i].sa_handler != SIG_IGN) sigaction(sigs[i], &action, nullptr);
    }
}

void release_signals(const int *sigs, size_t n, const struct sigaction *saved) {
    for (size_t i = 0; i < n; ++i) sigaction(sigs[i], &saved[i], nullptr);
}

void signal_to_pipe(int fd, int sig) {
    unsigned char byte = sig;
    int saved = errno;
    if (write(fd, &byte, 1) < 0) {}
    errno = saved;
}

namespace {

// The signals whose default action ends the program, apart from SIGINT,
// SIGTERM and SIGHUP, and SIGKILL, which nothing can catch.
std::vector<int> fatal_signals() {
    std::vector<int> sigs = {SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
                             SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGXFSZ,   SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
                             SIGSTKFLT,
#endif
#ifdef SIGPOLL
                             SIGPOLL,
#endif
#ifdef SIGPWR
                             SIGPWR,
#endif
    };
#ifdef SIGRTMIN
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigs.push_back(sig);
#endif
    return sigs;
}

const std::vector<int> fatal = fatal_signals();
std::vector<struct sigaction> fatal_saved(fatal.size());
void (*volatile restore_first)(void);

void on_fatal(int sig) {
    if (void (*restore)(void) = restore_first) restore();
    restore_first = nullptr;
    for (size_t i = 0; i < fatal.size(); ++i)
        if (fatal[i] == sig) sigaction(sig, &fatal_saved[i], nullptr);
    // Delivered again once this handler returns, now with the action before.
    raise(sig);
}

}  // namespace

void restore_on_fatal_signals(void (*restore)(void)) {
    restore_first = restore;
    catch_signals(fatal.data(), fatal.size(), on_fatal, fatal_saved.data());
}

void release_fatal_signals(void) {
    restore_first = nullptr;
    release_signals(fatal.data(), fatal.size(), fatal_saved.data());
}
