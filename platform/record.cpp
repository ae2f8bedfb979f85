#include "record.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "png_writer.h"

namespace {

// A picture's name in its directory, and the temporary file it is written as
// (with the process's id and an attempt number).
const char picture_name[] = "%s/%04d.png";
const char temporary_name[] = "%s/.%04d.png.%d.%d";
enum { PATH_SIZE = 4096, ATTEMPTS = 100 };

// Four or more digits and ".png": the names this program gives its pictures.
bool is_picture(const char *name) {
    size_t digits = strspn(name, "0123456789");
    return digits >= 4 && !strcmp(name + digits, ".png");
}

// Creates dir and its missing parents.
bool make_dirs(const std::string &dir, std::string &why) {
    for (size_t at = 1; at <= dir.size(); ++at) {
        if (at < dir.size() && dir[at] != '/') continue;
        std::string part = dir.substr(0, at);
        struct stat st;
        if (stat(part.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            why = part + " is not a directory";
            return false;
        }
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            why = part + ": " + strerror(errno);
            return false;
        }
    }
    return true;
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

// Writes the picture into the new file fd, an 8-bit palette PNG with the 16
// colours exactly; closes it.
bool write_file(int fd, const Screen *screen, std::string &why) {
    Output out = {fdopen(fd, "wb"), 0};
    if (!out.file) {
        why = strerror(errno);
        close(fd);
        return false;
    }
    char message[200] = "";
    bool written =
        write_png(screen->pixels, SCREEN_W, SCREEN_W, SCREEN_H, screen->palette, 8, put_file, &out, message, sizeof message);
    if (fclose(out.file) != 0 && written) {
        out.error = errno;
        written = false;
    }
    if (!written) why = out.error ? strerror(out.error) : std::string("the PNG could not be made: ") + message;
    return written;
}

}  // namespace

int record_check(const char *dir, char *why, size_t why_size) {
    // The longest name a picture is ever written under must fit.
    size_t most = PATH_SIZE - 1 - snprintf(nullptr, 0, temporary_name, "", INT_MAX, INT_MAX, ATTEMPTS - 1);
    if (strlen(dir) > most) {
        snprintf(why, why_size, "directory name is %zu bytes long; at most %zu fit", strlen(dir), most);
        return 0;
    }
    DIR *d = opendir(dir);
    if (!d) {
        // Missing: made at the first picture; not a directory: that picture fails.
        if (errno == ENOENT || errno == ENOTDIR) return 1;
        snprintf(why, why_size, "directory '%s' cannot be read: %s", dir, strerror(errno));
        return 0;
    }
    std::string found;
    while (dirent *e = readdir(d))
        if (is_picture(e->d_name)) {
            found = e->d_name;
            break;
        }
    closedir(d);
    if (found.empty()) return 1;
    snprintf(why, why_size, "directory '%s' already holds pictures such as %s; name a new or empty one", dir,
             found.c_str());
    return 0;
}

int record_screen(const char *dir, int number, const Screen *screen, char *why, size_t why_size) {
    std::string reason;
    if (!make_dirs(dir, reason)) {
        snprintf(why, why_size, "%s", reason.c_str());
        return 0;
    }
    char path[PATH_SIZE], temporary[PATH_SIZE];
    if (snprintf(path, sizeof path, picture_name, dir, number) >= (int)sizeof path) {
        snprintf(why, why_size, "%s: %s", dir, strerror(ENAMETOOLONG));
        return 0;
    }
    // A new file of our own: never one planted there, nor a link's target.
    int fd = -1;
    for (int attempt = 0; attempt < ATTEMPTS && fd < 0; ++attempt) {
        if (snprintf(temporary, sizeof temporary, temporary_name, dir, number, (int)getpid(), attempt) >=
            (int)sizeof temporary) {
            errno = ENAMETOOLONG;
            break;
        }
        fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        snprintf(why, why_size, "%s: %s", path, strerror(errno));
        return 0;
    }
    bool done = write_file(fd, screen, reason);
    // rename replaces whatever lies at path, a symbolic link itself included.
    if (done && rename(temporary, path) != 0) {
        reason = strerror(errno);
        done = false;
    }
    if (!done) {
        unlink(temporary);
        snprintf(why, why_size, "%s: %s", path, reason.c_str());
        return 0;
    }
    return 1;
}
