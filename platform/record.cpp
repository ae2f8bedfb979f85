#include "record.h"

#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <png.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A picture's name in its directory, and the temporary file any recorded
// file is written as beside its name: the directory, the name, the process's
// id and an attempt number.
const char picture_name[] = "%s/%04d.png";
const char temporary_name[] = "%s/.%s.%d.%d";
enum { PATH_SIZE = RECORD_PATH_SIZE, ATTEMPTS = 100 };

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

// Where libpng writes, and what went wrong; libpng itself prints nothing.
struct Output {
    FILE *file;
    int error;          // errno of a failed write, else 0
    char message[200];  // libpng's reason for giving up
};

void write_data(png_structp png, png_bytep data, size_t n) {
    Output *out = (Output *)png_get_io_ptr(png);
    if (fwrite(data, 1, n, out->file) != n) {
        out->error = errno;
        png_error(png, "write failed");
    }
}

void flush_data(png_structp png) {
    Output *out = (Output *)png_get_io_ptr(png);
    if (fflush(out->file) != 0) {
        out->error = errno;
        png_error(png, "write failed");
    }
}

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    Output *out = (Output *)png_get_error_ptr(png);
    snprintf(out->message, sizeof out->message, "%s", message);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

// An 8-bit palette PNG: the 16 colours exactly, one byte a pixel.
bool write_png(Output *out, const Screen *s) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, out, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        snprintf(out->message, sizeof out->message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, write_data, flush_data);
    png_set_IHDR(png, info, SCREEN_W, SCREEN_H, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[COLOURS];
    for (int i = 0; i < COLOURS; ++i)
        palette[i] = png_color{s->palette[i][0], s->palette[i][1], s->palette[i][2]};
    png_set_PLTE(png, info, palette, COLOURS);
    png_write_info(png, info);
    for (int y = 0; y < SCREEN_H; ++y) png_write_row(png, s->pixels + y * SCREEN_W);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Writes the picture into the new file fd; closes it.
bool write_file(int fd, const Screen *screen, std::string &why) {
    Output out = {fdopen(fd, "wb"), 0, ""};
    if (!out.file) {
        why = strerror(errno);
        close(fd);
        return false;
    }
    bool written = write_png(&out, screen);
    if (fclose(out.file) != 0 && written) {
        out.error = errno;
        written = false;
    }
    if (!written) why = out.error ? strerror(out.error) : std::string("the PNG could not be made: ") + out.message;
    return written;
}

}  // namespace

int record_check(const char *dir, char *why, size_t why_size) {
    if (record_is_gif(dir)) return record_gif_check(dir, why, why_size);
    // The longest name a picture is ever written under must fit.
    char longest[32];
    snprintf(longest, sizeof longest, "%04d.png", INT_MAX);
    size_t most = PATH_SIZE - 1 - snprintf(nullptr, 0, temporary_name, "", longest, INT_MAX, ATTEMPTS - 1);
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

int record_begin(const char *path, RecordFile *file, char *why, size_t why_size) {
    file->fd = -1;
    file->temporary[0] = '\0';
    if (snprintf(file->path, sizeof file->path, "%s", path) >= (int)sizeof file->path) {
        snprintf(why, why_size, "%s: %s", path, strerror(ENAMETOOLONG));
        return 0;
    }
    std::string dir = path, reason;
    size_t slash = dir.find_last_of('/');
    dir.resize(slash == std::string::npos ? 0 : slash);
    if (!dir.empty() && !make_dirs(dir, reason)) {
        snprintf(why, why_size, "%s", reason.c_str());
        return 0;
    }
    // A new file of our own: never one planted there, nor a link's target.
    const char *name = slash == std::string::npos ? path : path + slash + 1;
    for (int attempt = 0; attempt < ATTEMPTS && file->fd < 0; ++attempt) {
        if (snprintf(file->temporary, sizeof file->temporary, temporary_name, dir.empty() ? "." : dir.c_str(), name,
                     (int)getpid(), attempt) >= (int)sizeof file->temporary) {
            errno = ENAMETOOLONG;
            break;
        }
        file->fd = open(file->temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file->fd < 0 && errno != EEXIST) break;
    }
    if (file->fd < 0) {
        snprintf(why, why_size, "%s: %s", path, strerror(errno));
        file->temporary[0] = '\0';  // not ours: never removed
        return 0;
    }
    return 1;
}

int record_place(RecordFile *file, char *why, size_t why_size) {
    // rename replaces whatever lies at path, a symbolic link itself included.
    if (rename(file->temporary, file->path) == 0) return 1;
    snprintf(why, why_size, "%s: %s", file->path, strerror(errno));
    record_abandon(file);
    return 0;
}

void record_abandon(RecordFile *file) {
    if (file->temporary[0]) unlink(file->temporary);
    file->temporary[0] = '\0';
}

int record_screen(const char *dir, int number, const Screen *screen, char *why, size_t why_size) {
    if (record_is_gif(dir)) return record_gif_add(dir, screen);
    char path[PATH_SIZE];
    if (snprintf(path, sizeof path, picture_name, dir, number) >= (int)sizeof path) {
        snprintf(why, why_size, "%s: %s", dir, strerror(ENAMETOOLONG));
        return 0;
    }
    RecordFile file;
    if (!record_begin(path, &file, why, why_size)) return 0;
    std::string reason;
    if (!write_file(file.fd, screen, reason)) {
        snprintf(why, why_size, "%s: %s", path, reason.c_str());
        record_abandon(&file);
        return 0;
    }
    return record_place(&file, why, why_size);
}
