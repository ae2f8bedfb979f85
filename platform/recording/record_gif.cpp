// The recording as one animated GIF: each picture compressed and written
// into the GIF's temporary file as it comes, the file given its name when
// the recording ends.
#include "record_gif.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "../pictures/gif.h"
#include "record_file.h"

namespace {

// The GIF on its way: its temporary file holds the head and the pictures so
// far; the tail is made before it is needed, so that the end takes no memory.
bool started;
RecordFile file;
Bytes tail;
GifFrames made;  // what the pictures so far show

// Writes all of data to fd; false with errno on a failure.
bool write_all(int fd, const uint8_t *data, size_t size) {
    for (size_t at = 0; at < size;) {
        ssize_t n = write(fd, data + at, size - at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        at += n;
    }
    return true;
}

// After a failure with errno: the reason, and no temporary file left.
int fail(char *why, size_t why_size) {
    snprintf(why, why_size, "%s: %s", file.path, strerror(errno));
    close(file.fd);
    record_abandon(&file);
    started = false;
    return 0;
}

}  // namespace

int record_gif_check(const char *path, char *why, size_t why_size) {
    // Room for the temporary file's name beside it, NAME.clipdemo-PID-N.tmp.
    size_t most = RECORD_PATH_SIZE - 32;
    if (strlen(path) > most) {
        snprintf(why, why_size, "file name is %zu bytes long; at most %zu fit", strlen(path), most);
        return 0;
    }
    struct stat st;
    if (lstat(path, &st) == 0) {
        snprintf(why, why_size, "file '%s' is there already; name a new one", path);
        return 0;
    }
    // Below an ordinary file (ENOTDIR): refused by the check of its directory.
    if (errno == ENOENT || errno == ENOTDIR) return record_file_check(path, why, why_size);
    snprintf(why, why_size, "file '%s' cannot be looked at: %s", path, strerror(errno));
    return -1;
}

int record_gif_add(const char *path, const Screen *screen, char *why, size_t why_size) {
    if (!started) {
        if (!record_begin(path, &file, why, why_size)) return 0;
        started = true;
        tail = gif_tail();
        Bytes head = gif_head(screen->palette);
        if (!write_all(file.fd, head.data(), head.size())) return fail(why, why_size);
    }
    Bytes frame = gif_frame(made, screen->pixels, GIF_DELAY);
    return write_all(file.fd, frame.data(), frame.size()) ? 1 : fail(why, why_size);
}

int record_gif_write(char *why, size_t why_size) {
    if (!started) return 1;
    started = false;  // written once
    if (!write_all(file.fd, tail.data(), tail.size())) return fail(why, why_size);
    if (close(file.fd) != 0) {
        file.fd = -1;
        return fail(why, why_size);
    }
    return record_place(&file, why, why_size);
}
