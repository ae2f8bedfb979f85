// Running another program for --check: see command.h.
#include "command.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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

// Starts the shell on the pipes' ends; returns its pid, or -1 with errno.
pid_t spawn_shell(const char *command, int input, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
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

}  // namespace

int run_command(const char *command, const std::string &input, int timeout_ms, size_t limit, std::string *out,
                char *why, size_t why_size) {
    out->clear();
    int in[2], from[2];
    if (pipe2(in, O_CLOEXEC) != 0) {
        snprintf(why, why_size, "cannot make a pipe: %s", strerror(errno));
        return 0;
    }
    if (pipe2(from, O_CLOEXEC) != 0) {
        snprintf(why, why_size, "cannot make a pipe: %s", strerror(errno));
        close(in[0]);
        close(in[1]);
        return 0;
    }
    pid_t pid = spawn_shell(command, in[0], from[1]);
    int spawn_error = errno;
    close_fd(&in[0]);
    close_fd(&from[1]);
    // A descriptor that poll sees readable once the shell has ended (called
    // by its number: glibc 2.36's header declares it without C linkage).
    int pidfd = pid < 0 ? -1 : (int)syscall(SYS_pidfd_open, pid, 0);
    if (pid < 0 || pidfd < 0) {
        snprintf(why, why_size, "cannot run /bin/sh: %s", strerror(pid < 0 ? spawn_error : errno));
        if (pid >= 0) {
            kill(-pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close_fd(&in[1]);
        close_fd(&from[0]);
        return 0;
    }
    fcntl(in[1], F_SETFL, O_NONBLOCK);
    if (input.empty()) close_fd(&in[1]);

    // A write to a pipe whose reader is gone fails with EPIPE instead of
    // ending clipdemo: SIGPIPE is ignored while the command runs.
    struct sigaction ignore = {}, saved;
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &saved);

    long long deadline = now_ms() + timeout_ms;
    size_t written = 0;
    bool exited = false, too_long = false, late = false;
    while (from[0] >= 0 || !exited) {
        pollfd fds[3];
        int n = 0, at_out = -1, at_in = -1;
        fds[n++] = {pidfd, POLLIN, 0};
        if (from[0] >= 0) at_out = n, fds[n++] = {from[0], POLLIN, 0};
        if (in[1] >= 0) at_in = n, fds[n++] = {in[1], POLLOUT, 0};
        long long left = deadline - now_ms();
        if (left <= 0 && !exited) {
            late = true;
            break;
        }
        // Once the shell has ended, what is in the pipe is taken and no more
        // is waited for: a process it left in the background may hold the
        // pipe open.
        int ready = poll(fds, n, exited ? 0 : (int)left);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 && !exited) {
            late = true;  // cannot wait: taken as no answer
            break;
        }
        if (ready <= 0) {
            late = !exited;
            break;
        }
        if (fds[0].revents) exited = true;
        if (at_in >= 0 && fds[at_in].revents) {
            ssize_t w = write(in[1], input.data() + written, input.size() - written);
            if (w > 0) written += w;
            if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) close_fd(&in[1]);
        }
        if (at_out >= 0 && fds[at_out].revents) {
            char buffer[65536];
            ssize_t r = read(from[0], buffer, sizeof buffer);
            if (r > 0) {
                out->append(buffer, r);
                if (out->size() > limit) {
                    too_long = true;
                    break;
                }
            } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
                close_fd(&from[0]);
            }
        }
    }
    // The group goes, stragglers and all, while the shell's pid is still
    // ours to name: it is reaped only after.
    kill(-pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    sigaction(SIGPIPE, &saved, nullptr);
    close_fd(&in[1]);
    close_fd(&from[0]);
    close(pidfd);

    if (too_long) {
        if (limit % (1 << 20) == 0)
            snprintf(why, why_size, "wrote more than %zu MB", limit >> 20);
        else
            snprintf(why, why_size, "wrote more than %zu bytes", limit);
    } else if (late) {
        snprintf(why, why_size, "gave no answer within %g s", timeout_ms / 1000.0);
    } else if (WIFSIGNALED(status)) {
        snprintf(why, why_size, "was ended by signal %d (%s)", WTERMSIG(status), strsignal(WTERMSIG(status)));
    } else if (WEXITSTATUS(status) > 128 && WEXITSTATUS(status) < 128 + NSIG) {
        // The shell's way of saying that the program it ran was ended by a signal.
        snprintf(why, why_size, "exited with status %d: ended by signal %d (%s)", WEXITSTATUS(status),
                 WEXITSTATUS(status) - 128, strsignal(WEXITSTATUS(status) - 128));
    } else if (WEXITSTATUS(status) != 0) {
        snprintf(why, why_size, "exited with status %d", WEXITSTATUS(status));
    } else {
        return 1;
    }
    return 0;
}
