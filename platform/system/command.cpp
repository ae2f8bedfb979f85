// Running another program for --check: see command.h.
#include "command.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char **environ;

namespace {

long long now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

void close_fd(int *fd) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
}

// A descriptor that poll sees readable once the process has ended (called
// by its number: glibc 2.36's header declares it without C linkage).
int open_pidfd(pid_t pid) { return (int)syscall(SYS_pidfd_open, pid, 0); }

// Starts the shell on the pipes' ends (err -1: the standard error stays
// this process's); returns its pid, or -1 with errno.
pid_t spawn_shell(const char *command, int input, int output, int err) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    if (err >= 0) posix_spawn_file_actions_adddup2(&actions, err, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    char sh[] = "/bin/sh", c[] = "-c";
    char *argv[] = {sh, c, const_cast<char *>(command), nullptr};
    pid_t pid;
    int error = posix_spawn(&pid, sh, &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error) {
        errno = error;
        return -1;
    }
    return pid;
}

// What the keeper tells of the shell, once: how it ended (its exit status
// or the signal), or that it could not be started or waited for (errno).
struct ShellEnd {
    enum { Exited, Killed, Unstarted, Unwatched } how;
    int value;
};

void tell(int fd, ShellEnd end) {
    if (write(fd, &end, sizeof end) < 0) {}  // clipdemo gone: the run ends all the same
}

// Calls take with the pid of each child of the keeper, living or not, from
// the kernel's list (/proc/self/task/TID/children) as it is read: a child
// it misses turns up in the next round.
template <typename Take> void each_child(Take take) {
    char path[64];
    snprintf(path, sizeof path, "/proc/self/task/%d/children", (int)getpid());
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char text[4096];
    pid_t pid = 0;
    bool digits = false;
    auto taken = [&] {
        if (digits) take(pid);
        pid = 0;
        digits = false;
    };
    for (ssize_t n; (n = read(fd, text, sizeof text)) > 0;)
        for (ssize_t i = 0; i < n; ++i)
            if (text[i] >= '0' && text[i] <= '9')
                pid = pid * 10 + (text[i] - '0'), digits = true;
            else
                taken();
    taken();
    close(fd);
}

// Ends everything the command started: the shell's group while the shell
// is unreaped, then every child the keeper has (the subreaper's orphans
// come to it) round after round, with the group each leads if it leads one
// (an unreaped child's pid names no other group), each reaped, until it
// has none. A process that cannot be killed (another user's, one stuck in
// the kernel) is given up on after two seconds.
void end_all(pid_t shell) {
    kill(-shell, SIGKILL);
    long long give_up = now_ms() + 2000;
    for (;;) {
        each_child([](pid_t pid) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
        });
        pid_t pid;
        bool reaped = false;
        while ((pid = waitpid(-1, nullptr, WNOHANG)) > 0) reaped = true;
        if (pid < 0 && errno == ECHILD) return;
        if (now_ms() > give_up) return;
        // Killed but not yet gone: a millisecond for them to die.
        timespec pause = {0, 1000000};
        if (!reaped) nanosleep(&pause, nullptr);
    }
}

// The signals that end a process but are the process's own faults, which
// the keeper leaves to their default action.
bool fault(int sig) {
    return sig == SIGSEGV || sig == SIGBUS || sig == SIGILL || sig == SIGFPE || sig == SIGTRAP || sig == SIGSYS ||
           sig == SIGABRT;
}

// The keeper: the shell's parent and a subreaper, which tells clipdemo on
// report how the shell ended, reaps the orphans that come to it as they
// end (but the shell, whose pid, and so its group's, stays its to name),
// and ends everything once control, clipdemo's end of which it never
// writes to, is closed: by clipdemo, or by clipdemo's own end. Every
// signal from outside is ignored.
[[noreturn]] void keep(const char *command, int input, int output, int err, int control, int report) {
    for (int sig = 1; sig < NSIG; ++sig)
        if (!fault(sig) && sig != SIGCHLD) signal(sig, SIG_IGN);  // refused for SIGKILL, SIGSTOP
    signal(SIGCHLD, SIG_DFL);
    sigset_t child;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    sigprocmask(SIG_SETMASK, &child, nullptr);
    int children = signalfd(-1, &child, SFD_CLOEXEC | SFD_NONBLOCK);
    int watch_error = errno;
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    pid_t shell = spawn_shell(command, input, output, err);
    int error = errno;
    close(input);
    close(output);
    if (err >= 0) close(err);
    if (shell < 0) {
        tell(report, {ShellEnd::Unstarted, error});
        _exit(0);
    }
    bool told = children < 0;
    if (told) tell(report, {ShellEnd::Unwatched, watch_error});
    for (;;) {
        pollfd fds[2] = {{control, POLLIN, 0}, {children, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents) {
            signalfd_siginfo drained[16];
            while (read(children, drained, sizeof drained) > 0) {
            }
            siginfo_t info = {};
            if (!told && waitid(P_PID, shell, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno != EINTR) {
                tell(report, {ShellEnd::Unwatched, errno});
                told = true;
            } else if (!told && info.si_pid == shell) {
                tell(report, {info.si_code == CLD_EXITED ? ShellEnd::Exited : ShellEnd::Killed, info.si_status});
                told = true;
            }
            each_child([shell](pid_t pid) {
                if (pid != shell) waitpid(pid, nullptr, WNOHANG);
            });
        }
        if (fds[0].revents) break;
    }
    end_all(shell);
    _exit(0);
}

// The modes of the terminal on standard input, when it is one, as they were.
struct Terminal {
    bool is;
    termios modes;
};

Terminal terminal_modes() {
    Terminal t = {};
    t.is = isatty(0) && tcgetattr(0, &t.modes) == 0;
    return t;
}

bool same_modes(const termios &a, const termios &b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           !memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

// Gives the terminal its modes back where the command changed them; with
// SIGTTOU blocked, as a background job may too.
void give_back(const Terminal &t) {
    termios now;
    if (!t.is || (tcgetattr(0, &now) == 0 && same_modes(now, t.modes))) return;
    sigset_t ttou, saved;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &saved);
    tcsetattr(0, TCSANOW, &t.modes);
    sigprocmask(SIG_SETMASK, &saved, nullptr);
}

// The command's standard error on its way to this process's, through the
// relay's pipe: bytes read and not yet written, and where its own line
// stands.
struct Relayed {
    const ErrorRelay *relay = nullptr;
    std::string pending;
    bool hidden = false;      // the caller's line is hidden
    bool line_start = true;   // the last byte written was a line feed, or none was
    bool failed = false;      // standard error takes nothing: what comes is dropped

    static const size_t most_pending = 65536;  // beyond it the pipe is left to fill

    // Writes some of what is pending, at most what a terminal that polls
    // writable takes without blocking, or all of it.
    void write_some(bool all) {
        if (!hidden && !pending.empty()) relay->hide(relay->context), hidden = true;
        while (!pending.empty()) {
            ssize_t w = write(2, pending.data(), all ? pending.size() : std::min<size_t>(pending.size(), 256));
            if (w > 0) {
                line_start = pending[w - 1] == '\n';
                pending.erase(0, w);
            } else if (w < 0 && errno != EINTR) {
                failed = true;
                pending.clear();
            }
            if (!all) break;
        }
        if (hidden && pending.empty() && line_start) relay->show(relay->context), hidden = false;
    }

    void take(const char *bytes, size_t n) {
        if (!failed) pending.append(bytes, n);
    }

    // At the end: the rest written, an unfinished line finished.
    void finish() {
        write_some(true);
        if (!line_start) {
            pending = "\n";
            write_some(true);
        }
    }
};

// The run's descriptors: the command's standard input, output and error
// (each pipe's end of ours), and the keeper's two.
struct Pipes {
    int in = -1, out = -1, err = -1, control = -1, report = -1;
    void close_all() {
        for (int *fd : {&in, &out, &err, &control, &report}) close_fd(fd);
    }
};

// Makes the pipes: ours in p, the keeper's in theirs. Returns 0 with errno
// when one cannot be made.
bool make_pipes(bool relayed, Pipes *p, Pipes *theirs) {
    int fds[2];
    auto make = [&](int *reading, int *writing) {
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        *reading = fds[0], *writing = fds[1];
        return true;
    };
    if (make(&theirs->in, &p->in) && make(&p->out, &theirs->out) && (!relayed || make(&p->err, &theirs->err)) &&
        make(&theirs->control, &p->control) && make(&p->report, &theirs->report))
        return true;
    int error = errno;
    p->close_all();
    theirs->close_all();
    errno = error;
    return false;
}

std::string said(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string said(const char *format, ...) {
    char text[200];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

CommandEnd run_command(const char *command, const std::string &input, const CommandRun &run, std::string *out,
                       std::string *why) {
    out->clear();
    why->clear();
    long long deadline = now_ms() + run.timeout_ms;
    Pipes p, theirs;
    if (!make_pipes(run.relay, &p, &theirs)) {
        *why = said("cannot make a pipe: %s", strerror(errno));
        return CommandFailed;
    }
    Terminal terminal = terminal_modes();
    // A write to a pipe whose reader is gone fails with EPIPE instead of
    // ending clipdemo; the keeper is waited for whatever SIGCHLD's action was.
    struct sigaction ignore = {}, by_default = {}, saved_pipe, saved_child;
    ignore.sa_handler = SIG_IGN;
    by_default.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &ignore, &saved_pipe);
    sigaction(SIGCHLD, &by_default, &saved_child);

    // No handler of clipdemo's runs in the keeper before it has set its own.
    sigset_t all, mask;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &mask);
    pid_t keeper = fork();
    if (keeper == 0) {
        p.close_all();
        keep(command, theirs.in, theirs.out, theirs.err, theirs.control, theirs.report);
    }
    int fork_error = errno;
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    theirs.close_all();

    ShellEnd shell = {};
    bool told = false, ended = false, too_long = false, late = false, stopped = false, lost = false;
    Relayed relayed;
    relayed.relay = run.relay;
    if (keeper < 0) {
        shell = {ShellEnd::Unstarted, fork_error};
        told = ended = true;
    }
    fcntl(p.in, F_SETFL, O_NONBLOCK);
    if (input.empty()) close_fd(&p.in);
    size_t written = 0;
    while (!(told && ended) && !(told && shell.how >= ShellEnd::Unstarted)) {
        long long left = deadline - now_ms();
        if (left <= 0) {
            late = true;
            break;
        }
        std::vector<pollfd> fds;
        auto watch = [&](int fd, short events) {
            fds.push_back({fd, events, 0});
            return &fds.back() - fds.data();
        };
        long at_report = told ? -1 : watch(p.report, POLLIN);
        long at_out = ended ? -1 : watch(p.out, POLLIN);
        long at_in = p.in < 0 ? -1 : watch(p.in, POLLOUT);
        long at_err = p.err < 0 || relayed.pending.size() >= Relayed::most_pending ? -1 : watch(p.err, POLLIN);
        long at_stderr = relayed.pending.empty() ? -1 : watch(2, POLLOUT);
        size_t first_stop = fds.size();
        for (int fd : run.stops)
            if (fd >= 0) watch(fd, POLLIN);
        if (poll(fds.data(), fds.size(), (int)std::min<long long>(left, INT_MAX)) < 0) {
            if (errno == EINTR) continue;
            *why = said("cannot wait for the command: %s", strerror(errno));
            break;
        }
        for (size_t i = first_stop; i < fds.size(); ++i) stopped |= fds[i].revents != 0;
        if (stopped) break;
        if (at_report >= 0 && fds[at_report].revents) {
            ssize_t r = read(p.report, &shell, sizeof shell);
            told = r == sizeof shell;
            lost = r == 0;  // the keeper ended before it could tell
            if (lost) break;
        }
        if (at_in >= 0 && fds[at_in].revents) {
            ssize_t w = write(p.in, input.data() + written, input.size() - written);
            if (w > 0) written += w;
            if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) close_fd(&p.in);
        }
        if (at_out >= 0 && fds[at_out].revents) {
            char buffer[65536];
            ssize_t r = read(p.out, buffer, sizeof buffer);
            if (r > 0) out->append(buffer, r);
            ended = r == 0 || (r < 0 && errno != EINTR && errno != EAGAIN);
            if (out->size() > run.limit) {
                too_long = true;
                break;
            }
        }
        if (at_err >= 0 && fds[at_err].revents) {
            char buffer[4096];
            ssize_t r = read(p.err, buffer, sizeof buffer);
            if (r > 0) relayed.take(buffer, r);
            if (r == 0 || (r < 0 && errno != EINTR && errno != EAGAIN)) close_fd(&p.err);
        }
        if (at_stderr >= 0 && fds[at_stderr].revents) relayed.write_some(false);
    }

    // The keeper ends everything once its control pipe is closed, and then
    // itself.
    close_fd(&p.control);
    if (keeper > 0)
        while (waitpid(keeper, nullptr, 0) < 0 && errno == EINTR) {
        }
    if (run.relay) {
        // All that can write to the pipe is gone, but what got away.
        fcntl(p.err, F_SETFL, O_NONBLOCK);
        char buffer[4096];
        for (ssize_t r; p.err >= 0 && (r = read(p.err, buffer, sizeof buffer)) != 0;)
            if (r > 0)
                relayed.take(buffer, r);
            else if (errno != EINTR)
                break;
        relayed.finish();
    }
    p.close_all();
    give_back(terminal);
    sigaction(SIGPIPE, &saved_pipe, nullptr);
    sigaction(SIGCHLD, &saved_child, nullptr);

    if (stopped) return CommandStopped;
    if (!why->empty()) return CommandFailed;
    if (too_long) {
        *why = run.limit % (1 << 20) == 0 ? said("wrote more than %zu MB", run.limit >> 20)
                                          : said("wrote more than %zu bytes", run.limit);
    } else if (lost) {
        *why = "was cut off: the process that watched over it was killed";
    } else if (told && shell.how == ShellEnd::Unstarted) {
        *why = said("cannot run /bin/sh: %s", strerror(shell.value));
    } else if (told && shell.how == ShellEnd::Unwatched) {
        *why = said("cannot wait for /bin/sh: %s", strerror(shell.value));
    } else if (told && shell.how == ShellEnd::Killed) {
        *why = said("was ended by signal %d (%s)", shell.value, strsignal(shell.value));
    } else if (told && shell.value > 128 && shell.value < 128 + NSIG) {
        // The shell's way of saying that the program it ran was ended by a signal.
        *why = said("exited with status %d: ended by signal %d (%s)", shell.value, shell.value - 128,
                    strsignal(shell.value - 128));
    } else if (told && shell.value != 0) {
        *why = said("exited with status %d", shell.value);
        return shell.value == 127 ? CommandNotFound : shell.value == 126 ? CommandNotExecutable : CommandFailed;
    } else if (late && told) {
        *why = said("ended, but what it started kept its standard output open beyond %g s", run.timeout_ms / 1000.0);
        return CommandLate;
    } else if (late) {
        *why = said("gave no answer within %g s", run.timeout_ms / 1000.0);
        return CommandLate;
    } else {
        return CommandAnswered;
    }
    return CommandFailed;
}

int parent_end(void) {
    pid_t parent = getppid();
    return parent > 0 ? open_pidfd(parent) : -1;
}
