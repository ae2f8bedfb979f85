// The recording as one animated GIF: the pictures compressed as they come,
// the file written when the recording ends.
#include "record_gif.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "gif.h"
#include "record_file.h"

namespace {

bool started;  // a picture is in, and the palette taken from it
unsigned char colours[COLOURS][3];
Bytes frames;  // the pictures so far, compressed
GifFrames made;  // what they show

// Writes all of data to fd and closes it; false with errno on a failure.
bool write_all(int fd, const Bytes &data) {
    for (size_t at = 0; at < data.size();) {
        ssize_t n = write(fd, data.data() + at, data.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            close(fd);
            errno = error;
            return false;
        }
        at += n;
    }
    return close(fd) == 0;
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
    // Under a name that is no directory: the GIF's writing fails.
    if (errno == ENOTDIR) return 1;
    if (errno == ENOENT) return record_file_check(path, why, why_size);
    snprintf(why, why_size, "file '%s' cannot be looked at: %s", path, strerror(errno));
    return 0;
}

void record_gif_add(const Screen *screen) {
    if (!started) {
        started = true;
        memcpy(colours, screen->palette, sizeof colours);
    }
    Bytes frame = gif_frame(made, screen->pixels, GIF_DELAY);
    frames.insert(frames.end(), frame.begin(), frame.end());
}

int record_gif_write(const char *path, char *why, size_t why_size) {
    if (!started) return 1;
    started = false;  // written once
    Bytes gif = gif_head(colours), tail = gif_tail();
    gif.insert(gif.end(), frames.begin(), frames.end());
    gif.insert(gif.end(), tail.begin(), tail.end());
    frames.clear();
    made = GifFrames();
    RecordFile file;
    if (!record_begin(path, &file, why, why_size)) return 0;
    if (!write_all(file.fd, gif)) {
        snprintf(why, why_size, "%s: %s", path, strerror(errno));
        record_abandon(&file);
        return 0;
    }
    return record_place(&file, why, why_size);
}
