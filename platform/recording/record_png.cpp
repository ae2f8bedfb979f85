// The recording as numbered PNG pictures in a directory, each given its
// name only while the name is free; the directory's check before the first.
#include "record_png.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

#include "../pictures/png_writer.h"
#include "record_file.h"

namespace {

// A picture's name in its directory.
const char picture_name[] = "%s/%04d.png";

// Four or more digits and ".png": the names this program gives its pictures.
bool is_picture(const char *name) {
    size_t digits = strspn(name, "0123456789");
    return digits >= 4 && !strcmp(name + digits, ".png");
}

// Where a picture's PNG goes: its file, and the errno of a failed write.
struct Output {
    FILE *file;
    int error;  // errno of a failed write, else 0
};

bool put_file(void *to, const unsigned char *data, size_t n) {
    Output *out = (Output *)to;
    if (fwrite(data, 1, n, out->file) == n) return true;
    out->error = errno;
    return false;
}

// Writes the picture into the new file fd, a 4-bit palette PNG with the 16
// colours exactly; closes it.
bool write_file(int fd, const Screen *screen, char *why, size_t why_size) {
    Output out = {fdopen(fd, "wb"), 0};
    if (!out.file) {
        snprintf(why, why_size, "%s", strerror(errno));
        close(fd);
        return false;
    }
    char message[200] = "";
    bool written =
        write_png(screen->pixels, SCREEN_W, SCREEN_W, SCREEN_H, screen->palette, put_file, &out, message, sizeof message);
    if (fclose(out.file) != 0 && written) {
        out.error = errno;
        written = false;
    }
    if (!written && out.error)
        snprintf(why, why_size, "%s", strerror(out.error));
    else if (!written)
        snprintf(why, why_size, "the PNG could not be made: %s", message);
    return written;
}

}  // namespace

int record_png_check(const char *dir, char *why, size_t why_size) {
    // The longest name a picture is ever written under must fit.
    size_t most = record_longest_path() - snprintf(nullptr, 0, picture_name, "", INT_MAX);
    if (strlen(dir) > most) {
        snprintf(why, why_size, "directory name is %zu bytes long; at most %zu fit", strlen(dir), most);
        return 0;
    }
    char longest[RECORD_PATH_SIZE];
    snprintf(longest, sizeof longest, picture_name, dir, INT_MAX);
    if (!record_name_fits(longest, why, why_size)) return 0;
    DIR *d = opendir(dir);
    if (!d) {
        // Missing: made at the first picture, where it can be made; below
        // an ordinary file or one itself: refused by the check.
        if (errno != ENOENT && errno != ENOTDIR) {
            snprintf(why, why_size, "directory '%s' cannot be read: %s", dir, strerror(errno));
            return -1;
        }
        return record_dir_writable(dir, why, why_size);
    }
    std::string found;
    while (dirent *e = readdir(d))
        if (is_picture(e->d_name)) {
            found = e->d_name;
            break;
        }
    if (!found.empty()) {
        closedir(d);
        snprintf(why, why_size, "directory '%s' already holds pictures such as %s; name a new or empty one", dir,
                 found.c_str());
        return 0;
    }
    if (int writable = record_dir_writable(dir, why, why_size); writable <= 0) {
        closedir(d);
        return writable;
    }
    rewinddir(d);
    record_remove_stale(d, nullptr);
    closedir(d);
    return 1;
}

int record_png_write(const char *dir, int number, const Screen *screen, char *why, size_t why_size) {
    char path[RECORD_PATH_SIZE];
    if (snprintf(path, sizeof path, picture_name, dir, number) >= (int)sizeof path) {
        snprintf(why, why_size, "%s: %s", dir, strerror(ENAMETOOLONG));
        return 0;
    }
    RecordFile file;
    if (!record_begin(path, &file, why, why_size)) return 0;
    char reason[256];
    if (!write_file(file.fd, screen, reason, sizeof reason)) {
        snprintf(why, why_size, "%s: %s", path, reason);
        record_abandon(&file);
        return 0;
    }
    return record_place(&file, why, why_size);
}
