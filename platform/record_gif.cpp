// Recording into one animated GIF: each picture is compressed as it comes,
// and the file is written once, when the display closes.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "gif.h"
#include "platform.h"
#include "record.h"

namespace {

enum { DELAY = 100 };  // hundredths of a second a picture

std::string target;  // the GIF's name, once it has a picture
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

// Writes the GIF at path, or says why not.
bool write_gif(const std::string &path, char *why, size_t why_size) {
    Bytes gif = gif_head(colours), tail = gif_tail();
    gif.insert(gif.end(), frames.begin(), frames.end());
    gif.insert(gif.end(), tail.begin(), tail.end());
    RecordFile file;
    if (!record_begin(path.c_str(), &file, why, why_size)) return false;
    if (!write_all(file.fd, gif)) {
        snprintf(why, why_size, "%s: %s", path.c_str(), strerror(errno));
        record_abandon(&file);
        return false;
    }
    return record_place(&file, why, why_size);
}

}  // namespace

bool record_is_gif(const char *target) {
    size_t n = strlen(target);
    return n >= 4 && !strcmp(target + n - 4, ".gif");
}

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

int record_gif_add(const char *path, const Screen *screen) {
    if (target.empty()) {
        target = path;
        memcpy(colours, screen->palette, sizeof colours);
    }
    Bytes frame = gif_frame(made, screen->pixels, DELAY);
    frames.insert(frames.end(), frame.begin(), frame.end());
    return 1;
}

void record_finish(void) {
    if (target.empty()) return;
    std::string path;
    path.swap(target);  // written once
    char why[RECORD_WHY_SIZE];
    if (!write_gif(path, why, sizeof why)) {
        say("cannot record the screen: %s", why);
        exit(1);
    }
    frames.clear();
    made = GifFrames();
}
