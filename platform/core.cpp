// The core of the platform layer: opening and closing the screen, the key
// wait that shows and records it, and the signals that end the program.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "displays.h"
#include "draw.h"
#include "graphics.h"
#include "platform.h"
#include "record.h"
#include "signals.h"
#include "text_screen.h"

namespace {

int result = GR_OK;
const Display *display;    // the open display
std::string record_dir;

// SIGINT, SIGTERM and SIGHUP end the program at its next key wait, through
// a byte in a pipe that key() waits on.
const int quit_signals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction quit_saved[std::size(quit_signals)];
int signal_pipe[2] = {-1, -1};
volatile sig_atomic_t caught;  // the last of them, for quit_signal_caught

void on_quit_signal(int sig) {
    caught = sig;
    signal_to_pipe(signal_pipe[1], sig);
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

}  // namespace

int record_option(const char *value) {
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
    (void)value;
    say("--record is not built in: this build has no libpng");
    return -1;
#endif
}

const char *record_usage(void) {
    static const std::string usage = std::string("  --record=DIR     ") + (record_built ? "" : "(not built in) ") +
                                     "write the screen at every key wait as DIR/0001.png, 0002.png, ...\n"
                                     "                   (DIR is made when missing and must hold no such pictures yet);\n"
                                     "                   a name ending in .gif is instead a new animated GIF of them all\n";
    return usage.c_str();
}

int signal_fd(void) { return signal_pipe[0]; }

int quit_signal_caught(void) { return caught; }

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
        // A quit signal that interrupted the open outranks its failure.
        if (int sig = take_signal()) exit(128 + sig);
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
