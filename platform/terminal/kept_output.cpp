// The standard streams kept off the terminal while a display draws on it:
// each in an unnamed temporary file, written out after.
#include "kept_output.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace {

int saved[3] = {-1, -1, -1};  // the streams' own descriptors, by number, while kept

FILE *stream(int fd) { return fd == STDOUT_FILENO ? stdout : stderr; }

// A new file that no other program can open, gone when closed.
int temporary_file(void) {
    const char *dir = getenv("TMPDIR");
    int fd = open(dir && *dir ? dir : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    FILE *f = tmpfile();
    if (!f) return -1;
    fd = fcntl(fileno(f), F_DUPFD_CLOEXEC, 0);
    fclose(f);
    return fd;
}

}  // namespace

void keep_terminal_output(void) {
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        if (saved[fd] >= 0 || !isatty(fd)) continue;
        int kept = temporary_file();
        if (kept < 0) continue;
        fflush(stream(fd));
        saved[fd] = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (saved[fd] < 0 || dup2(kept, fd) < 0) {
            if (saved[fd] >= 0) close(saved[fd]);
            saved[fd] = -1;
        }
        close(kept);
    }
}

void write_kept_output(void) {
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        if (saved[fd] < 0) continue;
        fflush(stream(fd));
        int kept = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        dup2(saved[fd], fd);
        close(saved[fd]);
        saved[fd] = -1;
        if (kept < 0) continue;
        char buf[65536];
        ssize_t n;
        lseek(kept, 0, SEEK_SET);
        while ((n = read(kept, buf, sizeof buf)) > 0)
            for (ssize_t at = 0; at < n;) {
                ssize_t w = write(fd, buf + at, n - at);
                if (w <= 0) break;
                at += w;
            }
        close(kept);
    }
}
