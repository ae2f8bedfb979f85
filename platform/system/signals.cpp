// The quit signals' pipe and handler, the handlers that put the terminal
// back before a fatal signal takes its course, and installing and putting
// back signal handlers; and the standard streams mended at start, so that
// the pipe never takes the place of one.
#include "signals.h"

#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

void catch_signals(const int *sigs, size_t n, void (*handler)(int), struct sigaction *saved, bool restart) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = restart ? SA_RESTART : 0;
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

const int quit_signals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction quit_saved[std::size(quit_signals)];
int quit_pipe[2] = {-1, -1};
volatile sig_atomic_t caught;  // the last of them, for quit_signal_caught

int null_fd = -1;  // /dev/null, for standard output once a quit signal came

// Taken by the main thread, which alone draws and writes: a write of its
// that blocks returns, and a threads's signal is sent on to it. A standard
// output that may block (a pipe, a socket, a terminal) is /dev/null from
// then on, so that no write of the trace can hold the program back from
// its end; a file keeps what was written.
void on_quit_signal(int sig) {
    int saved = errno;
#ifdef __linux__
    if (gettid() != getpid()) {
        tgkill(getpid(), getpid(), sig);
        errno = saved;
        return;
    }
#endif
    caught = sig;
    struct stat st;
    if (null_fd >= 0 && !(fstat(STDOUT_FILENO, &st) == 0 && S_ISREG(st.st_mode))) dup2(null_fd, STDOUT_FILENO);
    errno = saved;
    signal_to_pipe(quit_pipe[1], sig);
}

// Nothing of ours may take the place of a standard stream that was closed
// when the program started (the quit pipe would become standard input):
// each closed one is opened on /dev/null, for the direction it is not
// used in, so that using it fails as it did.
[[gnu::constructor]] void fill_closed_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            int opened = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
            if (opened >= 0 && opened != fd) {
                dup2(opened, fd);
                close(opened);
            }
        }
}

}  // namespace

void catch_quit_signals(void) {
    if (quit_pipe[0] < 0 && pipe2(quit_pipe, O_CLOEXEC | O_NONBLOCK) != 0) quit_pipe[0] = quit_pipe[1] = -1;
    if (null_fd < 0) null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    catch_signals(quit_signals, std::size(quit_signals), on_quit_signal, quit_saved, false);
}

void release_quit_signals(void) { release_signals(quit_signals, std::size(quit_signals), quit_saved); }

int signal_fd(void) { return quit_pipe[0]; }

int take_quit_signal(void) {
    unsigned char sig;
    return quit_pipe[0] >= 0 && read(quit_pipe[0], &sig, 1) == 1 ? sig : 0;
}

int quit_signal_caught(void) { return caught; }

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
    catch_signals(fatal.data(), fatal.size(), on_fatal, fatal_saved.data(), true);
}

void release_fatal_signals(void) {
    restore_first = nullptr;
    release_signals(fatal.data(), fatal.size(), fatal_saved.data());
}

namespace {

void (*volatile sudden_end)(int status);

}  // namespace

void set_sudden_end(void (*ending)(int status)) { sudden_end = ending; }

void end_suddenly(int status) {
    if (void (*ending)(int) = sudden_end) ending(status);
    _exit(status);
}
