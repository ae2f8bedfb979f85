// Reading the driver file: finding it, reading it safely and checking every
// entry before any of it is used.
#include "driver_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "graphics.h"

// Finds the driver file, reads it into memory and turns its text into a Driver. find_driver
// chooses the places and hands each path to load_driver, which accepts only a regular file, reads
// it with a size limit and passes the bytes to parse_driver. GR_DRIVER_MISSING is the one code
// that lets the search go on to the next place; any other, success included, ends it. Each failure
// leaves its reason in why, and the Driver is complete only after GR_OK.
const char driver_file_name[] = "vga.drv";

// Where the installed program finds its data, from the directory it runs from.
#ifndef CLIPDEMO_DATA_DIR
#define CLIPDEMO_DATA_DIR "../share/clipdemo"
#endif

namespace {

// Walks the file line by line and keeps the number of the current line.
struct Reader {
    // A view, not a copy: the buffer must outlive the Reader.
    std::string_view text;
    size_t at = 0;
    // Goes up as a line is taken, so the first line is 1 and a fault found at the end of the file
    // names the last line.
    int number = 0;

    bool next(std::string &out) {
        if (at >= text.size()) return false;
        size_t end = text.find('\n', at);
        // The last line may lack its newline; at then ends one past the text, which the test above
        // takes as the end.
        if (end == std::string::npos) end = text.size();
        out.assign(text.substr(at, end - at));
        // Lines ending in CR LF read the same as those ending in LF alone.
        if (!out.empty() && out.back() == '\r') out.pop_back();
        at = end + 1;
        ++number;
        return true;
    }
    // The next line that is neither blank nor a comment.
    bool entry(std::string &out) {
        while (next(out))
            if (!out.empty() && out[0] != '#') return true;
        return false;
    }
};

bool whole_number(const char *s, long lo, long hi, long *value) {
    // strtol would skip leading blanks and take a sign, so the first character must already be a
    // digit.
    if (*s < '0' || *s > '9') return false;
    char *end;
    errno = 0;
    long v = strtol(s, &end, 10);
    // *end refuses anything after the digits, a trailing blank too; errno catches a number too
    // large for long.
    if (errno || *end || v < lo || v > hi) return false;
    *value = v;
    return true;
}

// Reads "X"/"." pixels, most significant bit first.
bool pixels(const std::string &s, size_t count, unsigned *bits) {
    if (s.size() != count) return false;
    *bits = 0;
    for (char c : s) {
        // Each pixel shifts the earlier ones up: "X......." gives 0x80 and ".......X" gives 0x01.
        if (c != 'X' && c != '.') return false;
        *bits = *bits << 1 | (c == 'X');
    }
    return true;
}

}  // namespace

int parse_driver(const char *text, size_t size, const char *name, Driver *d, char *why, size_t why_size) {
    // The tests run in order, so memchr sees only text of an accepted size. A NUL is refused
    // because the parsing below uses C strings, which would end at it.
    const char *fault = size == 0                  ? "is empty"
                        : size > DRIVER_MAX_BYTES  ? "is larger than 65536 bytes"
                        : memchr(text, '\0', size) ? "is not a text file"
                                                   : nullptr;
    if (fault) {
        snprintf(why, why_size, "driver file %s %s", name, fault);
        return GR_DRIVER_INVALID;
    }
    Reader r{std::string_view(text, size)};
    std::string s;
    // Holds r by reference, so the line named is the one read last when the fault is found.
    auto invalid = [&](const char *what) {
        snprintf(why, why_size, "driver file %s, line %d: %s", name, r.number, what);
        return GR_DRIVER_INVALID;
    };
    if (!r.entry(s) || s != "clipdemo-driver 1") return invalid("expected \"clipdemo-driver 1\"");

    bool have_size = false, have_dots = false, have_colour[COLOURS] = {}, have_glyph[256] = {};
    // Glyphs the file leaves out stay blank; those outside 32 to 126 may be missing.
    memset(d, 0, sizeof *d);
    while (r.entry(s)) {
        char word[16], rest[64];
        // A line of at most 63 characters ensures that its value fits in rest uncut. Blanks at the
        // end stay in rest, and the checks below refuse them.
        if (s.size() >= sizeof rest || sscanf(s.c_str(), "%15s %63[^\n]", word, rest) != 2)
            return invalid("expected an entry and its value");
        if (!strcmp(word, "size")) {
            if (have_size) return invalid("size given twice");
            const std::string screen = std::to_string(SCREEN_W) + " " + std::to_string(SCREEN_H);
            if (rest != screen) return invalid(("only the size " + screen + " is supported").c_str());
            have_size = true;
        } else if (!strcmp(word, "colour")) {
            char index[8], hex[8];
            int used = 0;
            long n;
            // used is where the second word stopped, so rest[used] is nonzero when anything
            // follows it. A seven-digit colour still fits in hex and fails the length test below.
            if (sscanf(rest, "%7s %7s%n", index, hex, &used) != 2 || rest[used] ||
                !whole_number(index, 0, COLOURS - 1, &n))
                return invalid("expected \"colour N RRGGBB\" with N from 0 to 15");
            if (strlen(hex) != 6 || strspn(hex, "0123456789abcdefABCDEF") != 6)
                return invalid("expected six hexadecimal digits RRGGBB");
            if (have_colour[n]) return invalid("colour given twice");
            // FF8000 gives red 255, green 128 and blue 0.
            unsigned long rgb = strtoul(hex, nullptr, 16);
            d->palette[n][0] = rgb >> 16 & 0xFF;
            d->palette[n][1] = rgb >> 8 & 0xFF;
            d->palette[n][2] = rgb & 0xFF;
            have_colour[n] = true;
        } else if (!strcmp(word, "dots")) {
            unsigned bits;
            if (have_dots) return invalid("dots given twice");
            if (!pixels(rest, 16, &bits)) return invalid("expected 16 pixels of X and .");
            d->dots = bits;
            have_dots = true;
        } else if (!strcmp(word, "glyph")) {
            long code;
            if (!whole_number(rest, 0, 255, &code)) return invalid("expected a character code from 0 to 255");
            if (have_glyph[code]) return invalid("glyph given twice");
            for (int row = 0; row < GLYPH_SIZE; ++row) {
                unsigned bits;
                // Rows are taken with next, not entry: a blank line or a comment inside a glyph
                // counts as a row and is refused.
                if (!r.next(s)) return invalid("file ends inside a glyph");
                if (!pixels(s, GLYPH_SIZE, &bits)) return invalid("expected a glyph row of 8 pixels of X and .");
                d->glyphs[code][row] = bits;
            }
            have_glyph[code] = true;
        } else {
            return invalid("unknown entry");
        }
    }
    if (!have_size) return invalid("no size");
    if (!have_dots) return invalid("no dots");
    for (int n = 0; n < COLOURS; ++n)
        if (!have_colour[n]) return invalid("a colour of 0 to 15 is missing");
    for (int c = 32; c <= 126; ++c)
        if (!have_glyph[c]) return invalid("a glyph of 32 to 126 is missing");
    return GR_OK;
}

namespace {

// What a path that is not a regular file is, for the reason.
const char *kind_of(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFDIR: return "a directory";
    case S_IFIFO: return "a FIFO";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFSOCK: return "a socket";
    default: return "not a regular file";
    }
}

// Reads the whole of fd, up to limit bytes and one more; -1 on an error.
ssize_t read_all(int fd, char *buf, size_t limit) {
    size_t n = 0;
    // The one byte beyond limit tells a file that is too large from one that just fits, so buf
    // needs room for limit + 1 bytes. read may return less than asked, hence the loop.
    while (n <= limit) {
        ssize_t got = read(fd, buf + n, limit + 1 - n);
        // A signal interrupted the read before any byte came: try again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        n += got;
    }
    return n;
}

}  // namespace

int load_driver(const char *path, Driver *driver, char *why, size_t why_size) {
    // Opened without blocking, so that a FIFO or a device in its place is
    // refused at once instead of waiting for a writer.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0) {
        // Saved first, since the calls below may change errno.
        int error = errno;
        if (error == ENOENT) {
            // A symbolic link to nothing counts as there: it is broken, not missing.
            if (lstat(path, &st) == 0) {
                snprintf(why, why_size, "driver file %s is a symbolic link to nothing", path);
                return GR_DRIVER_UNREADABLE;
            }
            snprintf(why, why_size, "driver file %s is missing from the directory it is looked for in", path);
            return GR_DRIVER_MISSING;
        }
        // Some kinds, such as a socket, cannot be opened at all; stat still tells what they are.
        if (stat(path, &st) == 0 && !S_ISREG(st.st_mode))
            snprintf(why, why_size, "driver file %s is %s, not a file", path, kind_of(st.st_mode));
        else
            snprintf(why, why_size, "driver file %s: %s", path, strerror(error));
        return GR_DRIVER_UNREADABLE;
    }
    // Asks about the open descriptor, not the path, so that what is checked is what is read even
    // if the name changes meanwhile.
    if (fstat(fd, &st) != 0) {
        snprintf(why, why_size, "driver file %s: %s", path, strerror(errno));
        close(fd);
        return GR_DRIVER_UNREADABLE;
    }
    if (!S_ISREG(st.st_mode)) {
        snprintf(why, why_size, "driver file %s is %s, not a file", path, kind_of(st.st_mode));
        close(fd);
        return GR_DRIVER_UNREADABLE;
    }
    std::string text(DRIVER_MAX_BYTES + 1, '\0');
    ssize_t n = read_all(fd, text.data(), DRIVER_MAX_BYTES);
    // close may change errno, which the message for a failed read needs.
    int error = errno;
    close(fd);
    if (n < 0) {
        snprintf(why, why_size, "driver file %s cannot be read: %s", path, strerror(error));
        return GR_DRIVER_UNREADABLE;
    }
    return parse_driver(text.data(), n, path, driver, why, why_size);
}

int find_driver(const char *dir, Driver *driver, char *why, size_t why_size) {
    // A given directory is the only place tried.
    if (dir && *dir) return load_driver((std::string(dir) + "/" + driver_file_name).c_str(), driver, why, why_size);
    namespace fs = std::filesystem;
    // With an error code current_path does not throw; on failure cwd is empty and the bare file
    // name is used.
    std::error_code error;
    std::string cwd = fs::current_path(error).string();
    std::string looked = "the current directory" + (cwd.empty() ? "" : " (" + cwd + ")");
    // A current directory that cannot be searched holds no copy to read: the
    // program's own places still have theirs.
    bool searchable = faccessat(AT_FDCWD, ".", X_OK, AT_EACCESS) == 0;
    if (searchable) {
        std::string copy = cwd.empty() ? driver_file_name : cwd + "/" + driver_file_name;
        int code = load_driver(copy.c_str(), driver, why, why_size);
        // A faulty copy here is reported, not passed over for the installed one.
        if (code != GR_DRIVER_MISSING) return code;
    }

    // On Linux this link leads to the running executable, whatever the current directory.
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        snprintf(why, why_size, "driver file %s is missing from %s, and the program's own directory is unknown: %s",
                 driver_file_name, looked.c_str(), error.message().c_str());
        return GR_DRIVER_MISSING;
    }
    // A built program has it beside itself, an installed one in its data directory.
    fs::path here = program.parent_path();
    std::vector<std::string> places;
    if (searchable) places.push_back(looked);
    // The second path is tidied for the messages: from /usr/bin the default gives
    // /usr/share/clipdemo.
    for (const fs::path &place : {here, (here / CLIPDEMO_DATA_DIR).lexically_normal()}) {
        // Already tried above; it would otherwise be named twice in the reason.
        if (searchable && place.string() == cwd) continue;
        int code = load_driver((place / driver_file_name).c_str(), driver, why, why_size);
        if (code != GR_DRIVER_MISSING) return code;
        places.push_back(place.string());
    }
    std::string missing;
    // Three places read "A, B and C", two read "A and B".
    for (size_t i = 0; i < places.size(); ++i)
        missing += (i == 0 ? "" : i + 1 < places.size() ? ", " : " and ") + places[i];
    if (!searchable) missing += ", and " + looked + " cannot be searched";
    // Replaces the reason that the last load_driver left, which names one path only.
    snprintf(why, why_size, "driver file %s is missing from %s", driver_file_name, missing.c_str());
    return GR_DRIVER_MISSING;
}
