// Finding and reading the page to serve.
#include "page_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// Where the installed program finds its data, from the directory it runs from.
#ifndef CLIPDEMO_DATA_DIR
#define CLIPDEMO_DATA_DIR "../share/clipdemo"
#endif

namespace clipdemo {

namespace {

namespace fs = std::filesystem;

// 256 MiB, checked before the page's memory is taken.
const off_t most_page_bytes = 256 << 20;

// Reads the regular file at path into page. Returns 0, ENOENT when nothing
// is there, or another errno (EINVAL: not a regular file, EFBIG: too large).
int read_file(const std::string &path, std::string &page) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st;
    // Asked of the open descriptor, so the answer is about the very file that is read. The first
    // test that fails decides; a directory, say, can be opened for reading but ends as EINVAL.
    int error = fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EINVAL : st.st_size > most_page_bytes ? EFBIG : 0;
    if (!error) {
        page.resize(st.st_size);
        size_t got = 0;
        while (got < page.size()) {
            ssize_t n = read(fd, page.data() + got, page.size() - got);
            // A read interrupted by a signal is tried again; a short one goes on from got.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // An end of file before the size fstat gave means the file shrank meanwhile,
                // reported as EIO. The page then holds only part of it, so callers must go by the
                // result.
                error = n < 0 ? errno : EIO;
                break;
            }
            got += n;
        }
    }
    close(fd);
    return error;
}

const char *reason(int error) { return error == EINVAL ? "not a regular file" : strerror(error); }

}  // namespace

// A file given is the only one tried: its failure does not fall back to the places below.
bool read_page(const char *given, std::string &page, char *why, size_t why_size) {
    if (given) {
        int error = read_file(given, page);
        if (error) snprintf(why, why_size, "cannot read the page %s: %s", given, reason(error));
        return !error;
    }
    std::error_code failure;
    fs::path here = fs::read_symlink("/proc/self/exe", failure).parent_path();
    if (failure) {
        snprintf(why, why_size, "the program's own directory is unknown: %s; give --serve-page=FILE",
                 failure.message().c_str());
        return false;
    }
    std::string places;
    // Normalizing works on the text alone: from /opt/bin the default data directory becomes
    // /opt/share/clipdemo, which reads better in a message than a path with "..".
    for (const fs::path &place : {here / "web", (here / CLIPDEMO_DATA_DIR).lexically_normal()}) {
        std::string path = (place / "clipdemo.html").string();
        int error = read_file(path, page);
        if (!error) return true;
        // Only a missing file moves the search on. A page that is there but cannot be read ends
        // it, so that the problem is reported and not hidden by the other copy.
        if (error != ENOENT) {
            snprintf(why, why_size, "cannot read the page %s: %s", path.c_str(), reason(error));
            return false;
        }
        // Collected for the message below, which needs both paths when neither has a page.
        places += (places.empty() ? "" : " nor ") + path;
    }
    snprintf(why, why_size,
             "no page to serve: neither %s is there; build it with web/build (./run --serve does) or give "
             "--serve-page=FILE",
             places.c_str());
    return false;
}

}  // namespace clipdemo
