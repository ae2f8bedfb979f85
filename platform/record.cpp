// Recording the screen as numbered PNG pictures, each given its name only
// while the name is free; the directory checks made before the first.
#include "record.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "png_writer.h"

namespace {

// A picture's name in its directory, and the temporary file any recorded
// file is written as: its name, this program's name, the process's id and
// an attempt number, so that ls shows whose it is.
const char picture_name[] = "%s/%04d.png";
const char temporary_name[] = "%s.clipdemo-%d-%d.tmp";
const char temporary_mark[] = ".clipdemo-";
enum { ATTEMPTS = 10 };

// Four or more digits and ".png": the names this program gives its pictures.
bool is_picture(const char *name) {
    size_t digits = strspn(name, "0123456789");
    return digits >= 4 && !strcmp(name + digits, ".png");
}

// The process id in a temporary file's name (NAME.clipdemo-PID-N.tmp), else
// 0; and the length of NAME in named.
int temporary_owner(const char *name, size_t *named) {
    const char *mark = strstr(name, temporary_mark);
    if (!mark) return 0;
    for (const char *next; (next = strstr(mark + 1, temporary_mark));) mark = next;
    if (mark == name) return 0;  // no NAME
    *named = mark - name;
    const char *pid = mark + strlen(temporary_mark);
    size_t digits = strspn(pid, "0123456789");
    if (digits < 1 || digits > 10 || pid[digits] != '-') return 0;
    const char *attempt = pid + digits + 1;
    size_t attempt_digits = strspn(attempt, "0123456789");
    if (attempt_digits != 1 || strcmp(attempt + 1, ".tmp")) return 0;
    long owner = strtol(pid, nullptr, 10);
    return owner > 0 && owner <= INT_MAX ? (int)owner : 0;
}

// Removes, from the open directory d, the temporary files whose process is
// gone, those of the file named for only when for is given: regular files
// only, of this pattern only; unlinkat removes a link itself, never what it
// points to.
void remove_stale_temporaries(DIR *d, const char *of = nullptr) {
    std::vector<std::string> stale;
    while (dirent *e = readdir(d)) {
        size_t named;
        int owner = temporary_owner(e->d_name, &named);
        struct stat st;
        if (owner && (!of || (named == strlen(of) && !strncmp(e->d_name, of, named))) && kill(owner, 0) != 0 &&
            errno == ESRCH &&
            fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            stale.push_back(e->d_name);
    }
    for (const std::string &name : stale) unlinkat(dirfd(d), name.c_str(), 0);
}

// The directories this run made, in the order made.
std::vector<std::string> made;

// Creates dir and its missing parents.
bool make_dirs(const std::string &dir, char *why, size_t why_size) {
    for (size_t at = 1; at <= dir.size(); ++at) {
        if (at < dir.size() && dir[at] != '/') continue;
        std::string part = dir.substr(0, at);
        struct stat st;
        if (stat(part.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            snprintf(why, why_size, "%s is not a directory", part.c_str());
            return false;
        }
        if (mkdir(part.c_str(), 0777) == 0)
            made.push_back(part);
        else if (errno != EEXIST) {
            snprintf(why, why_size, "%s: %s", part.c_str(), strerror(errno));
            return false;
        }
    }
    return true;
}

// The deepest of dir and its parents that exists: where dir would be made.
std::string existing_part(std::string dir) {
    struct stat st;
    while (stat(dir.c_str(), &st) != 0 && errno == ENOENT) {
        size_t slash = dir.find_last_of('/');
        if (slash == std::string::npos) return ".";
        dir.erase(slash ? slash : 1);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    }
    return dir;
}

// Whether files can be made in dir, or, when it is missing, in the deepest
// of its parents that is there, where it would be made. Returns 1, or 0
// with a one-line reason in why.
int record_writable(const char *dir, char *why, size_t why_size) {
    std::string at = existing_part(dir);
    struct stat st;
    // A name that is no directory fails at the first file, which says so.
    if (stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 1;
    // access, unlike the mode bits, also knows read-only file systems, and
    // that root may write anywhere else.
    if (access(at.c_str(), W_OK | X_OK) == 0) return 1;
    if (at == dir)
        snprintf(why, why_size, "directory '%s' cannot be written: %s", dir, strerror(errno));
    else
        snprintf(why, why_size, "directory '%s' cannot be made in '%s': %s", dir, at.c_str(), strerror(errno));
    return 0;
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
        write_png(screen->pixels, SCREEN_W, SCREEN_W, SCREEN_H, screen->palette, PngEffort::SMALLEST, put_file,
                  &out, message, sizeof message);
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


int record_file_check(const char *path, char *why, size_t why_size) {
    std::string dir = path;
    size_t slash = dir.find_last_of('/');
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
    if (!record_writable(dir.c_str(), why, why_size)) return 0;
    if (DIR *d = opendir(dir.c_str())) {
        remove_stale_temporaries(d, path + (slash == std::string::npos ? 0 : slash + 1));
        closedir(d);
    }
    return 1;
}

int record_check(const char *dir, char *why, size_t why_size) {
    if (record_is_gif(dir)) return record_gif_check(dir, why, why_size);
    // The longest name a picture is ever written under must fit.
    char longest[RECORD_PATH_SIZE];
    snprintf(longest, sizeof longest, picture_name, "", INT_MAX);
    size_t most = RECORD_PATH_SIZE - 1 - snprintf(nullptr, 0, temporary_name, longest, INT_MAX, ATTEMPTS - 1);
    if (strlen(dir) > most) {
        snprintf(why, why_size, "directory name is %zu bytes long; at most %zu fit", strlen(dir), most);
        return 0;
    }
    DIR *d = opendir(dir);
    if (!d) {
        // Missing: made at the first picture, where it can be made; not a
        // directory: that picture fails.
        if (errno == ENOTDIR) return 1;
        if (errno != ENOENT) {
            snprintf(why, why_size, "directory '%s' cannot be read: %s", dir, strerror(errno));
            return 0;
        }
        return record_writable(dir, why, why_size);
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
    if (!record_writable(dir, why, why_size)) {
        closedir(d);
        return 0;
    }
    rewinddir(d);
    remove_stale_temporaries(d);
    closedir(d);
    return 1;
}

int record_begin(const char *path, RecordFile *file, char *why, size_t why_size) {
    file->fd = -1;
    file->temporary[0] = '\0';
    if (snprintf(file->path, sizeof file->path, "%s", path) >= (int)sizeof file->path) {
        snprintf(why, why_size, "%s: %s", path, strerror(ENAMETOOLONG));
        return 0;
    }
    std::string dir = path;
    size_t slash = dir.find_last_of('/');
    dir.resize(slash == std::string::npos ? 0 : slash);
    if (!dir.empty() && !make_dirs(dir, why, why_size)) {
        record_abandon(file);
        return 0;
    }
    // A new file of our own: never one planted there, nor a link's target.
    for (int attempt = 0; attempt < ATTEMPTS && file->fd < 0; ++attempt) {
        if (snprintf(file->temporary, sizeof file->temporary, temporary_name, path, (int)getpid(), attempt) >=
            (int)sizeof file->temporary) {
            errno = ENAMETOOLONG;
            break;
        }
        file->fd = open(file->temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file->fd < 0 && errno != EEXIST) break;
    }
    if (file->fd < 0) {
        snprintf(why, why_size, "%s: %s", path, strerror(errno));
        file->temporary[0] = '\0';  // not ours: never removed
        record_abandon(file);
        return 0;
    }
    return 1;
}

int record_place(RecordFile *file, char *why, size_t why_size) {
    // Renamed only onto a free name; where the file system cannot promise
    // that, linked, which never replaces either, and the temporary removed.
    int placed = renameat2(AT_FDCWD, file->temporary, AT_FDCWD, file->path, RENAME_NOREPLACE);
    if (placed != 0 && (errno == EINVAL || errno == ENOSYS) && (placed = link(file->temporary, file->path)) == 0)
        unlink(file->temporary);
    if (placed == 0) {
        std::vector<std::string>().swap(made);  // they hold the file now
        return 1;
    }
    if (errno == EEXIST)
        snprintf(why, why_size, "%s is there already: another run writes there", file->path);
    else
        snprintf(why, why_size, "%s: %s", file->path, strerror(errno));
    record_abandon(file);
    return 0;
}

void record_abandon(RecordFile *file) {
    if (file->temporary[0]) unlink(file->temporary);
    file->temporary[0] = '\0';
    for (auto dir = made.rbegin(); dir != made.rend(); ++dir) rmdir(dir->c_str());
    std::vector<std::string>().swap(made);
}

int record_screen(const char *dir, int number, const Screen *screen, char *why, size_t why_size) {
    if (record_is_gif(dir)) return record_gif_add(dir, screen);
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
