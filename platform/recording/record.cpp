// --record: the option, its --help, and each picture sent to the directory
// of PNG pictures or to the GIF, whichever the option named.
#include "record.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "../system/help.h"
#ifdef CLIPDEMO_RECORD
#include "record_gif.h"
#include "record_png.h"
#endif

#ifdef CLIPDEMO_RECORD
const bool record_built = true;
#else
const bool record_built = false;
#endif

const char *record_usage(void) {
    static const std::string usage =
        help_entry("--record=DIR", (std::string(record_built ? "" : "(not built in) ") +
                                    "write the screen at every key wait as DIR/0001.png, ...\n"
                                    "(DIR is made when missing and must hold no pictures yet);\n"
                                    "a name ending in .gif: one new animated GIF of them all")
                                       .c_str());
    return usage.c_str();
}

#ifdef CLIPDEMO_RECORD

namespace {

std::string target;  // the directory or GIF of --record, else empty
int recorded;        // the pictures so far
// Taken while a picture is recorded or the recording ends, so that an end
// from a signal handler or another thread never meets one half done.
std::atomic<bool> busy;

// Whether a name is an animated GIF's (it ends in .gif) rather than a
// directory of pictures.
bool is_gif(const std::string &name) { return name.size() >= 4 && !name.compare(name.size() - 4, 4, ".gif"); }

}  // namespace

int record_option(const char *value, char *why, size_t why_size) {
    if (!*value) {
        snprintf(why, why_size, "--record needs a directory (see --help)");
        return 0;
    }
    char reason[RECORD_WHY_SIZE];
    int ok = (is_gif(value) ? record_gif_check : record_png_check)(value, reason, sizeof reason);
    if (ok <= 0) {
        snprintf(why, why_size, "--record %s%s", reason, ok < 0 ? "" : " (see --help)");
        return ok;
    }
    target = value;
    return 1;
}

int record_picture(const Screen *screen, char *why, size_t why_size) {
    if (target.empty() || busy.exchange(true)) return 1;
    ++recorded;
    int done = is_gif(target) ? record_gif_add(target.c_str(), screen, why, why_size)
                              : record_png_write(target.c_str(), recorded, screen, why, why_size);
    busy = false;
    return done;
}

int record_finish(char *why, size_t why_size) {
    if (!is_gif(target) || busy.exchange(true)) return 1;
    int done = record_gif_write(why, why_size);
    busy = false;
    return done;
}

#else

// Without zlib --record is refused, and nothing is ever recorded.
int record_option(const char *, char *why, size_t why_size) {
    snprintf(why, why_size, "--record is not built in: this build has no zlib");
    return 0;
}

int record_picture(const Screen *, char *, size_t) { return 1; }

int record_finish(char *, size_t) { return 1; }

#endif
