// The core of the platform layer: opening and closing the screen, the key
// wait that shows and records it, the choice of display and the signals
// that end the program.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>
#include <unistd.h>

#include "draw.h"
#include "graphics.h"
#include "platform.h"
#include "record.h"
#include "signals.h"
#include "text_screen.h"

extern const Display window_display, terminal_display, headless_display, web_display;

namespace {

// Auto tries the display and leaves the rest to its open: the window opens
// only where a window system is reachable, the web page is always there.
const char *always() { return nullptr; }

const char *not_on_terminals() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) ? nullptr : "not a terminal";
}

struct DisplayRow {
    const char *name;
    const char *what;  // for --help
    // Null when --display=auto never takes the display; else null when auto
    // may try it, or why not.
    const char *(*unfit_for_auto)(void);
    const char *option;      // the name of the display's own option, if it has one
    const Display *display;  // none when its CMake block left it out
};

// The displays, in the order --display=auto tries them.
const DisplayRow display_table[] = {
    {"window", "a desktop window (X11 or Wayland)", always, nullptr,
#ifdef CLIPDEMO_WINDOW
     &window_display
#else
     nullptr
#endif
    },
    {"terminal", "the picture in this terminal", not_on_terminals, "terminal",
#ifdef CLIPDEMO_TERMINAL
     &terminal_display
#else
     nullptr
#endif
    },
    {"headless", "no screen; each byte of standard input is a key", nullptr, nullptr,
#ifdef CLIPDEMO_HEADLESS
     &headless_display
#else
     nullptr
#endif
    },
    // Built only for a web browser, where auto always takes it.
    {"web", "the screen on the canvas of this web page",
#ifdef CLIPDEMO_WEB
     always, nullptr, &web_display
#else
     nullptr, nullptr, nullptr
#endif
    },
};

int result = GR_OK;
const DisplayRow *chosen;  // set by --display; null means auto
const Display *used;       // set by platform_use, before chosen
const Display *display;    // the open display
std::string record_dir;

// SIGINT, SIGTERM and SIGHUP end the program at its next key wait, through
// a byte in a pipe that key() waits on.
const int quit_signals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction quit_saved[std::size(quit_signals)];
int signal_pipe[2] = {-1, -1};

void on_quit_signal(int sig) {
    unsigned char byte = sig;
    int saved = errno;
    if (write(signal_pipe[1], &byte, 1) < 0) {}  // a full pipe already holds a signal
    errno = saved;
}

// The number of a signal caught and not yet taken from the pipe, else 0.
int take_signal(void) {
    unsigned char sig;
    return signal_pipe[0] >= 0 && read(signal_pipe[0], &sig, 1) == 1 ? sig : 0;
}

// Nothing of ours may take the place of a standard stream that was closed
// when the program started (the signal pipe would become standard input):
// each closed one is opened on /dev/null, for the direction it is not
// used in, so that using it fails as it did.
[[gnu::constructor]] void fill_closed_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            int opened = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
            if (opened >= 0 && opened != fd) {
                dup2(opened, fd);
                close(opened);
            }
        }
}

[[noreturn]] void quit(int status) {
    closegraph();
    exit(status);
}

// Writes the next picture of --record; a failure ends the program.
void record() {
#ifdef CLIPDEMO_RECORD
    static int recorded;
    if (record_dir.empty()) return;
    char why[RECORD_WHY_SIZE];
    Screen s = draw_screen();
    if (!record_screen(record_dir.c_str(), ++recorded, &s, why, sizeof why)) {
        closegraph();
        say("cannot record the screen: %s", why);
        exit(1);
    }
#endif
}

// Whether this build writes pictures: not without libpng.
#ifdef CLIPDEMO_RECORD
const bool record_built = true;
#else
const bool record_built = false;
#endif

// The names of the displays built in, as "a, b or c".
std::string built_names() {
    std::string names;
    int n = 0, count = 0;
    for (const DisplayRow &row : display_table) count += row.display != nullptr;
    for (const DisplayRow &row : display_table) {
        if (!row.display) continue;
        if (n++) names += n == count ? " or " : ", ";
        names += row.name;
    }
    return names;
}

// Opens the display chosen, or with auto the first that may open.
const Display *open_display(std::string &why) {
    const char *reason = "";
    if (used || chosen) {
        const Display *d = used ? used : chosen->display;
        if (!d) {
            why = std::string("the ") + chosen->name + " display is not built into this program";
            return nullptr;
        }
        if (d->open(&reason)) return d;
        why = std::string("the ") + d->name + " display cannot open: " + reason;
        return nullptr;
    }
    why = "no display available";
    for (const DisplayRow &row : display_table) {
        if (!row.unfit_for_auto) continue;
        if (!row.display)
            reason = "not built into this program";
        else if (!(reason = row.unfit_for_auto()) && row.display->open(&reason))
            return row.display;
        why += std::string("; ") + row.name + ": " + reason;
    }
    why += " (choose one with --display=" + built_names() + ")";
    return nullptr;
}

// The layer's options, and the displays' own.
std::vector<const char *> option_names() {
    std::vector<const char *> names = {"display", "record"};
    for (const DisplayRow &row : display_table)
        if (row.option) names.push_back(row.option);
    names.push_back(nullptr);
    return names;
}

const std::vector<const char *> options = option_names();

}  // namespace

const char *const *const platform_options = options.data();

const char *platform_usage(void) {
    static std::string usage;
    if (!usage.empty()) return usage.c_str();
    std::string automatic;
    for (const DisplayRow &row : display_table)
        if (row.unfit_for_auto) automatic += std::string(automatic.empty() ? "" : " or ") + row.name;
    usage = "  --display=NAME   where to show the screen: one of these, or auto (the default)\n"
            "                   for the first of " + automatic + " that can open:\n";
    for (const DisplayRow &row : display_table) {
        char line[160];
        snprintf(line, sizeof line, "                     %-9s %s%s\n", row.name, row.display ? "" : "(not built in) ",
                 row.what);
        usage += line;
    }
    usage += std::string("  --record=DIR     ") + (record_built ? "" : "(not built in) ") +
             "write the screen at every key wait as DIR/0001.png, 0002.png, ...\n"
             "                   (DIR is made when missing and must hold no such pictures yet);\n"
             "                   a name ending in .gif is instead a new animated GIF of them all\n";
    for (const DisplayRow &row : display_table)
        if (row.option && row.display) usage += row.display->option_usage;
    return usage.c_str();
}

int platform_option(const char *name, const char *value) {
    if (!strcmp(name, "display")) {
        if (!strcmp(value, "auto")) {
            chosen = nullptr;
            return 1;
        }
        for (const DisplayRow &row : display_table)
            if (!strcmp(row.name, value)) {
                chosen = &row;
                return 1;
            }
        say("unknown display '%s' in --display=%s (see --help)", value, value);
        return -1;
    }
    if (!strcmp(name, "record")) {
#ifdef CLIPDEMO_RECORD
        char why[RECORD_WHY_SIZE];
        if (!*value) {
            say("--record needs a directory (see --help)");
            return -1;
        }
        if (!record_check(value, why, sizeof why)) {
            say("--record %s (see --help)", why);
            return -1;
        }
        record_dir = value;
        return 1;
#else
        say("--record is not built in: this build has no libpng");
        return -1;
#endif
    }
    for (const DisplayRow &row : display_table)
        if (row.option && !strcmp(name, row.option)) {
            if (row.display) return row.display->option(value);
            say("--%s is not built in: the %s display is not built into this program", row.option, row.name);
            return -1;
        }
    return -1;
}

void platform_use(const Display *d) { used = d; }

int signal_fd(void) { return signal_pipe[0]; }

// A failure's reason is kept and written when the program ends, after the
// text the program writes for it (text_screen.h).
void initgraph(int *driver_id, int *mode, const char *path) {
    if (display) closegraph();
    forget_failure();
    if (*driver_id != VGA || *mode != VGAHI) {
        result = GR_DRIVER_INVALID;
        keep_failure("only the VGA 640x480 mode is supported");
        return;
    }
    char why[4096];  // room for the places a missing driver file was looked for in
    Driver driver;
    result = find_driver(path, &driver, why, sizeof why);
    if (result != GR_OK) {
        keep_failure(why);
        return;
    }
    if (signal_pipe[0] < 0 && pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) signal_pipe[0] = signal_pipe[1] = -1;
    catch_signals(quit_signals, std::size(quit_signals), on_quit_signal, quit_saved);
    std::string reason;
    display = open_display(reason);
    if (!display) {
        release_signals(quit_signals, std::size(quit_signals), quit_saved);
        result = GR_NO_DISPLAY;
        keep_failure(reason.c_str());
        return;
    }
    draw_start(driver);
}

int graphresult(void) { return result; }

void closegraph(void) {
    forget_failure();
    if (!display) return;
    display->close();
    display = nullptr;
    release_signals(quit_signals, std::size(quit_signals), quit_saved);
#ifdef CLIPDEMO_RECORD
    record_finish();
#endif
}

int getch(void) {
    if (!display) quit(0);
    if (draw_changed()) {
        Screen s = draw_screen();
        display->present(&s);
        record();
    }
    for (;;) {
        int key = display->key();
        // A signal outranks a key and the end of the keys that raced it.
        if (int sig = take_signal()) quit(128 + sig);
        if (key == KEY_END) quit(0);
        if (key != KEY_WAKE) return key;
    }
}
