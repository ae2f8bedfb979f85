// A desktop window (X11 or Wayland) through SDL2: the screen scaled to the
// window at any size, fullscreen on F11 or Alt+Enter, keys from the keyboard.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

#include <SDL.h>

#include "display.h"
#include "../screen/pc_keys.h"
#include "../system/say.h"
#include "../system/signals.h"
#include "window_keys.h"
#include "../pictures/rgb_scale.h"
#include "window_placement.h"

#include "clipdemo-icon.xpm"

#ifdef CLIPDEMO_X11
// Xlib's Display and Screen would take the names of ours.
#define Display XDisplay
#define Screen XScreen
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#undef Display
#undef Screen
#endif

namespace {

SDL_Window *window;
unsigned char pixels[SCREEN_W * SCREEN_H];  // the screen last presented
unsigned char palette[COLOURS][3];
std::vector<uint32_t> scratch;  // the picture, for a window surface not of 32-bit XRGB
bool shown;

KeyQueue keys;  // of the keys and text typed, not yet handed out

// A window system that stops answering holds the program in SDL, in the
// open, the key wait or the close, deaf to the quit signals: from the
// signal, or from the start of the close, the program has this long, then
// it ends with what was recorded, status 128 + the signal (0 without one),
// leaving the window to the window system (this display never changes the
// terminal).
const timeval patience = {0, 900000};
struct sigaction alarm_saved;
bool alarm_caught;
std::atomic<bool> watchdog_armed;

// A SIGALRM of someone else's takes its course as before.
void on_alarm(int sig) {
    if (watchdog_armed) {
        int quit = quit_signal_caught();
        end_suddenly(quit ? 128 + quit : 0);
    }
    sigaction(sig, &alarm_saved, nullptr);
    raise(sig);
}

void arm_watchdog(void) {
    if (watchdog_armed.exchange(true)) return;
    itimerval once = {{0, 0}, patience};
    setitimer(ITIMER_REAL, &once, nullptr);
}

void disarm_watchdog(void) {
    itimerval off = {};
    setitimer(ITIMER_REAL, &off, nullptr);
    watchdog_armed = false;
}

// SDL_WaitEvent cannot wait on the signal pipe, so a thread does: it arms
// the watchdog and, once the window is ready, wakes the wait with an event
// of our own.
SDL_Thread *watcher;
int stop_pipe[2] = {-1, -1};
Uint32 wake_event;
std::mutex wake_lock;  // held while the thread pushes, so that the close never tears SDL down under it
bool ready;            // SDL takes events

int watch_signals(void *) {
    pollfd fds[2] = {{signal_fd(), POLLIN, 0}, {stop_pipe[0], POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        if (fds[1].revents) return 0;
        if (fds[0].revents) {
            arm_watchdog();
            std::lock_guard<std::mutex> hold(wake_lock);
            if (ready) {
                SDL_Event e = {};
                e.type = wake_event;
                SDL_PushEvent(&e);
            }
            return 0;
        }
    }
}

std::atomic<bool> destroyed;  // the window, by another program

#ifdef CLIPDEMO_X11
// The X11 window system going away ends the program as the close button
// does, with a line of ours instead of Xlib's: the server or the connection
// gone, which Xlib cannot survive, or the window destroyed by another
// program, after which its requests on the window fail.
Window xwindow;
bool watching;
XErrorHandler earlier_error_handler;
XIOErrorHandler earlier_io_error_handler;

int on_x_error(XDisplay *d, XErrorEvent *e) {
    if (xwindow && e->resourceid == xwindow && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
        destroyed = true;
        return 0;
    }
    return earlier_error_handler ? earlier_error_handler(d, e) : 0;
}

[[noreturn]] int on_x_io_error(XDisplay *d) {
    say("the connection to the X server %s is lost: the server ended or the connection broke", XDisplayString(d));
    fflush(stdout);
    end_suddenly(0);
}

// Before SDL starts: SDL passes the errors it does not expect to the handler
// it found, and puts that back when it quits, after the last requests' errors
// may still come.
void watch_x11(void) {
    xwindow = 0;
    destroyed = false;
    earlier_error_handler = XSetErrorHandler(on_x_error);
    watching = true;
}

// Once the window is there, after SDL's own setup of Xlib.
void watch_x11_window(void) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    xwindow = info.info.x11.window;
    earlier_io_error_handler = XSetIOErrorHandler(on_x_io_error);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // for the window's DestroyNotify
}

void unwatch_x11(void) {
    if (!watching) return;
    XSetErrorHandler(earlier_error_handler);
    if (xwindow) XSetIOErrorHandler(earlier_io_error_handler);
    xwindow = 0;
    watching = false;
}

void note_destroy(const SDL_Event &e) {
    const XEvent &x = e.syswm.msg->msg.x11.event;
    if (e.syswm.msg->subsystem == SDL_SYSWM_X11 && x.type == DestroyNotify && x.xdestroywindow.window == xwindow)
        destroyed = true;
}
#else
void watch_x11(void) {}
void watch_x11_window(void) {}
void unwatch_x11(void) {}
void note_destroy(const SDL_Event &) {}
#endif

// The picture scaled into the middle of the window, black around it.
void repaint_window(void) {
    SDL_Surface *surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    Placement p = window_placement(surface->w, surface->h);
    Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const SDL_Rect margins[] = {{0, 0, surface->w, p.y},
                                {0, p.y + p.h, surface->w, surface->h - p.y - p.h},
                                {0, p.y, p.x, p.h},
                                {p.x + p.w, p.y, surface->w - p.x - p.w, p.h}};
    SDL_FillRects(surface, margins, 4, black);
    char *corner = (char *)surface->pixels + p.y * surface->pitch + p.x * surface->format->BytesPerPixel;
    if (surface->format->format == SDL_PIXELFORMAT_XRGB8888) {
        rgb_scale(pixels, palette, (uint32_t *)corner, surface->pitch / 4, p.w, p.h);
    } else {
        scratch.resize((size_t)p.w * p.h);
        rgb_scale(pixels, palette, scratch.data(), p.w, p.w, p.h);
        SDL_ConvertPixels(p.w, p.h, SDL_PIXELFORMAT_XRGB8888, scratch.data(), p.w * 4, surface->format->format,
                          corner, surface->pitch);
    }
    SDL_UpdateWindowSurface(window);
}

// The icon from its XPM picture: a line of width, height, colours and
// characters per pixel (one), a line per colour, then the rows.
SDL_Surface *icon(void) {
    int w, h, colours, chars;
    if (sscanf(clipdemo_icon[0], "%d %d %d %d", &w, &h, &colours, &chars) != 4 || chars != 1) return nullptr;
    Uint32 argb[256] = {};  // by character; "None" stays transparent
    for (int i = 1; i <= colours; ++i) {
        unsigned rgb;
        const char *line = clipdemo_icon[i];
        if (sscanf(line + 1, " c #%6x", &rgb) == 1) argb[(unsigned char)line[0]] = 0xFF000000 | rgb;
    }
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        const char *row = clipdemo_icon[1 + colours + y];
        Uint32 *to = (Uint32 *)((char *)s->pixels + y * s->pitch);
        for (int x = 0; x < w && row[x]; ++x) to[x] = argb[(unsigned char)row[x]];
    }
    return s;
}

// Shows the window the first time. Its frame is known once the window
// manager has put it round the window: when the frame would reach beyond
// the usable area, the window shrinks to fit inside it with its frame.
void show_window(void) {
    SDL_ShowWindow(window);
    SDL_PumpEvents();
    int top, left, bottom, right, w, h;
    SDL_Rect desk;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 ||
        SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &desk) != 0)
        return;
    int room_w = desk.w - left - right, room_h = desk.h - top - bottom;
    Placement p = window_opening(room_w, room_h);
    SDL_GetWindowSize(window, &w, &h);
    if (p.w >= w && p.h >= h) return;
    SDL_SetWindowSize(window, p.w, p.h);
    SDL_SetWindowPosition(window, desk.x + left + std::max(0, (room_w - p.w) / 2),
                          desk.y + top + std::max(0, (room_h - p.h) / 2));
}

void toggle_fullscreen(void) {
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void close_window(void);

// Says why the window cannot open and undoes what was done.
int fail_open(char *why, size_t why_size, const char *what) {
    snprintf(why, why_size, "%s: %s", what, SDL_GetError());
    close_window();
    return 0;
}

const char *env_value(const char *name) {
    const char *v = getenv(name);
    return v && *v ? v : nullptr;
}

// Only a window system will do, X11 or Wayland as the environment names them
// (the table of displays has seen one named before it loaded the module);
// left to itself SDL could take over the console's frame buffer instead.
int open_window(char *why, size_t why_size) {
    char where[256];
    const char *x11 = env_value("DISPLAY"), *wayland = env_value("WAYLAND_DISPLAY");
    // libwayland looks for a display named by a relative name in
    // XDG_RUNTIME_DIR, and says on stderr itself that it is unset.
    if (wayland && wayland[0] != '/' && !env_value("XDG_RUNTIME_DIR")) {
        if (!x11) {
            snprintf(why, why_size, "cannot reach WAYLAND_DISPLAY=%s: XDG_RUNTIME_DIR, where its socket lies, is unset",
                     wayland);
            return 0;
        }
        wayland = nullptr;
    }
    // Watched from the start: the window system may not answer at all.
    struct sigaction alarm = {};
    alarm.sa_handler = on_alarm;
    sigemptyset(&alarm.sa_mask);
    alarm_caught = sigaction(SIGALRM, &alarm, &alarm_saved) == 0;
    ready = false;
    wake_event = SDL_RegisterEvents(1);
    if (wake_event == (Uint32)-1 || pipe(stop_pipe) != 0 ||
        !(watcher = SDL_CreateThread(watch_signals, "signals", nullptr)))
        return fail_open(why, why_size, "no watch for signals");
    const char *drivers = x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland";
    snprintf(where, sizeof where, "cannot reach %s%s%s%s%s", x11 ? "DISPLAY=" : "", x11 ? x11 : "",
             x11 && wayland ? " nor " : "", wayland ? "WAYLAND_DISPLAY=" : "", wayland ? wayland : "");
    watch_x11();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // signals.h catches them
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail_open(why, why_size, where);
    // A still picture needs no OpenGL, whose probe slows the start. SDL's
    // Wayland driver has no window surface of its own: it needs it there.
    if (!strcmp(SDL_GetCurrentVideoDriver(), "x11")) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Rect desk = {0, 0, SCREEN_W, SCREEN_H};
    SDL_GetDisplayUsableBounds(0, &desk);
    Placement size = window_opening(desk.w, desk.h);
    // Xlib writes the title in the character set of the C library's locale,
    // "C" unless the program sets one, which has no dash.
    std::string locale = setlocale(LC_CTYPE, nullptr);
    setlocale(LC_CTYPE, "C.UTF-8");
    window = SDL_CreateWindow("clipdemo — polygon clipping", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                              size.h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    setlocale(LC_CTYPE, locale.c_str());
    if (!window) return fail_open(why, why_size, "no window");
    if (SDL_Surface *picture = icon()) {
        SDL_SetWindowIcon(window, picture);
        SDL_FreeSurface(picture);
    }
    watch_x11_window();
    SDL_StartTextInput();
    keys.clear();
    std::lock_guard<std::mutex> hold(wake_lock);
    ready = true;
    shown = false;
    return 1;
}

void present_window(const Screen *screen) {
    memcpy(pixels, screen->pixels, sizeof pixels);
    memcpy(palette, screen->palette, sizeof palette);
    if (!shown) show_window();
    shown = true;
    repaint_window();
}

// Hands out the codes in the order of the events, which SDL keeps queued
// while the program draws.
int key_window(void) {
    for (;;) {
        if (!keys.empty()) return next_key(keys);
        if (destroyed) {
            say("the window was destroyed by another program");
            return KEY_END;
        }
        SDL_Event e;
        if (!SDL_WaitEvent(&e)) return KEY_END;
        switch (e.type) {
        case SDL_SYSWMEVENT: note_destroy(e); break;
        case SDL_QUIT: return KEY_END;
        case SDL_KEYDOWN:
            if (window_fullscreen_key(e.key.keysym.sym, e.key.keysym.mod & KMOD_ALT)) {
                if (!e.key.repeat) toggle_fullscreen();
                break;
            }
            window_key_codes(e.key.keysym.sym, e.key.keysym.mod & KMOD_NUM, keys);
            break;
        case SDL_TEXTINPUT: window_text_codes(e.text.text, keys); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                repaint_window();
            break;
        default:
            if (e.type == wake_event) return KEY_WAKE;
            break;
        }
    }
}

void close_window(void) {
    arm_watchdog();
    {
        std::lock_guard<std::mutex> hold(wake_lock);
        ready = false;
    }
    if (watcher) {
        if (write(stop_pipe[1], "", 1) < 0) {}  // the thread may have ended on a signal
        SDL_WaitThread(watcher, nullptr);
        watcher = nullptr;
    }
    for (int &fd : stop_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    // A window another program destroyed is gone: SDL's destroying it again
    // may wait for ever on a window manager for a window it no longer has,
    // and the end of the process closes the connection.
    if (destroyed) {
        window = nullptr;
        unwatch_x11();
        disarm_watchdog();
        if (alarm_caught) sigaction(SIGALRM, &alarm_saved, nullptr);
        alarm_caught = false;
        return;
    }
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    SDL_Quit();
    unwatch_x11();
    disarm_watchdog();
    if (alarm_caught) sigaction(SIGALRM, &alarm_saved, nullptr);
    alarm_caught = false;
}

}  // namespace

extern const Display window_display = {"window", open_window, present_window, key_window, close_window, nullptr, nullptr};
