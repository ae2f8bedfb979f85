// The screen's life: opening the display that the options chose, showing
// and recording the screen at each key wait, and closing it; a quit signal
// caught meanwhile ends the program at the wait.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "display_table.h"
#include "../screen/draw.h"
#include "../screen/graphics.h"
#include "../system/say.h"
#include "../recording/record.h"
#include "../system/signals.h"
#include "../screen/text_screen.h"

namespace {

int result = GR_OK;
const Display *display;  // the open display

[[noreturn]] void quit(int status) {
    closegraph();
    exit(status);
}

// Writes the next picture of --record; a failure ends the program.
void record(const Screen *s) {
    char why[RECORD_WHY_SIZE];
    if (!record_picture(s, why, sizeof why)) {
        closegraph();
        say("cannot record the screen: %s", why);
        exit(1);
    }
}

// The ending of end_suddenly (signals.h): what was recorded is given its
// name, then the program ends with status.
[[noreturn]] void end_at_once(int status) {
    char why[RECORD_WHY_SIZE];
    if (!record_finish(why, sizeof why)) {
        // say() takes memory: the line is written as it is, its controls as '?'.
        const char head[] = "clipdemo: cannot record the screen: ";
        if (write(STDERR_FILENO, head, sizeof head - 1) < 0) {}
        size_t n = strlen(why);
        for (size_t i = 0; i < n; ++i)
            if ((unsigned char)why[i] < 0x20 || why[i] == 0x7f) why[i] = '?';
        why[n] = '\n';
        if (write(STDERR_FILENO, why, n + 1) < 0) {}
        status = 1;
    }
    _exit(status);
}

}  // namespace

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
    catch_quit_signals();
    set_sudden_end(end_at_once);
    display = open_display(why, sizeof why);
    if (!display) {
        release_quit_signals();
        // A quit signal that interrupted the open outranks its failure.
        if (int sig = take_quit_signal()) exit(128 + sig);
        result = GR_NO_DISPLAY;
        keep_failure(why);
        return;
    }
    draw_start(driver);
}

int graphresult(void) { return result; }

void closegraph(void) {
    forget_failure();
    if (!display) return;
    // The recording ends first, while the quit signals are still caught: a
    // second one cannot cut it short, and a close that never returns loses
    // nothing of it. Its failure is said once the display has given the
    // terminal back.
    char why[RECORD_WHY_SIZE];
    bool recorded = record_finish(why, sizeof why);
    display->close();
    display = nullptr;
    release_quit_signals();
    if (!recorded) {
        say("cannot record the screen: %s", why);
        exit(1);
    }
}

int getch(void) {
    if (!display) quit(0);
    if (draw_changed()) {
        Screen s = draw_screen();
        display->present(&s);
        record(&s);
    }
    for (;;) {
#ifdef CLIPDEMO_WEB
        int key = web_key();
#else
        int key = display->key();
#endif
        // A signal outranks a key and the end of the keys that raced it.
        if (int sig = take_quit_signal()) quit(128 + sig);
        if (key == KEY_END) quit(0);
        if (key != KEY_WAKE) return key;
    }
}
