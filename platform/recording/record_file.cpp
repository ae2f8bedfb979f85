// The recording's safe files: the temporary file of each, its claim on its
// name, and the clearing away of what runs that are gone left behind.
#include "record_file.h"

#include <cerrno>
#include <algorithm>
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

namespace {

// The temporary file a recorded file is written as: its name, this
// program's name, the process's id and an attempt number, so that ls shows
// whose it is.
const char temporary_name[] = "%s.clipdemo-%d-%d.tmp";
const char temporary_mark[] = ".clipdemo-";
enum { ATTEMPTS = 10 };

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

// The directories this run made, in the order made: all of them parts of
// one path, kept as their lengths, with no memory of the heap, so that
// placing and abandoning a file are safe in a signal handler.
char made_path[RECORD_PATH_SIZE];
size_t made[RECORD_PATH_SIZE / 2];
int nmade;

// Creates dir, shorter than RECORD_PATH_SIZE, and its missing parents.
bool make_dirs(const std::string &dir, char *why, size_t why_size) {
    snprintf(made_path, sizeof made_path, "%s", dir.c_str());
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
            made[nmade++] = at;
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

}  // namespace

size_t record_longest_path(void) {
    return RECORD_PATH_SIZE - 1 - snprintf(nullptr, 0, temporary_name, "", INT_MAX, ATTEMPTS - 1);
}

int record_dir_writable(const char *dir, char *why, size_t why_size) {
    std::string at = existing_part(dir);
    struct stat st;
    bool there = stat(at.c_str(), &st) == 0;
    if ((there && !S_ISDIR(st.st_mode)) || (!there && errno == ENOTDIR)) {
        // The first part of dir that is there and no directory.
        std::string file = dir;
        for (size_t end = 1; end <= file.size(); ++end)
            if (end == file.size() || file[end] == '/') {
                std::string part = file.substr(0, end);
                if (stat(part.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
                    file = part;
                    break;
                }
            }
        if (file == dir)
            snprintf(why, why_size, "'%s' is not a directory", dir);
        else
            snprintf(why, why_size, "directory '%s' cannot be made: '%s' is not a directory", dir, file.c_str());
        return 0;
    }
    // Any other failure to look fails at the first file, which says why.
    if (!there) return 1;
    // access, unlike the mode bits, also knows read-only file systems, and
    // that root may write anywhere else.
    if (access(at.c_str(), W_OK | X_OK) == 0) return 1;
    if (at == dir)
        snprintf(why, why_size, "directory '%s' cannot be written: %s", dir, strerror(errno));
    else
        snprintf(why, why_size, "directory '%s' cannot be made in '%s': %s", dir, at.c_str(), strerror(errno));
    return -1;
}

int record_name_fits(const char *path, char *why, size_t why_size) {
    std::string name = path, dir = name.substr(0, name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/'));
    long most = pathconf(existing_part(dir.empty() ? "." : dir).c_str(), _PC_NAME_MAX);
    if (most <= 0) most = NAME_MAX;
    size_t mark = snprintf(nullptr, 0, temporary_name, "", INT_MAX, ATTEMPTS - 1);
    for (size_t start = 0; start < name.size();) {
        size_t end = std::min(name.find('/', start), name.size());
        size_t room = end == name.size() ? most - mark : most;
        if (end - start > room) {
            snprintf(why, why_size, "name '%.*s' is %zu bytes long; at most %zu fit%s", (int)(end - start),
                     path + start, end - start, room,
                     end == name.size() ? " beside the temporary file's mark" : "");
            return 0;
        }
        start = end + 1;
    }
    return 1;
}

// Regular files only, of this pattern only; unlinkat removes a link itself,
// never what it points to.
void record_remove_stale(DIR *d, const char *of) {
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

int record_file_check(const char *path, char *why, size_t why_size) {
    std::string dir = path;
    size_t slash = dir.find_last_of('/');
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
    if (!record_name_fits(path, why, why_size)) return 0;
    int writable = record_dir_writable(dir.c_str(), why, why_size);
    if (writable <= 0) return writable;
    if (DIR *d = opendir(dir.c_str())) {
        record_remove_stale(d, path + (slash == std::string::npos ? 0 : slash + 1));
        closedir(d);
    }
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
        nmade = 0;  // they hold the file now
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
    while (nmade > 0) {
        char dir[RECORD_PATH_SIZE];
        size_t n = made[--nmade];
        memcpy(dir, made_path, n);
        dir[n] = '\0';
        rmdir(dir);
    }
}
