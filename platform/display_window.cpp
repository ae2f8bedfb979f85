// A desktop window (X11 or Wayland) through SDL2: the screen at the largest
// whole-number scale that fits the desktop, keys from the keyboard.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

#include <SDL.h>

#include "display.h"
#include "window_keys.h"

namespace {

SDL_Window *window;
SDL_Surface *picture;                  // the screen last presented, as XRGB
Uint32 rgb[SCREEN_W * SCREEN_H];
bool shown;

// Codes of one event not yet handed out: a 0 and a scan code, or typed text.
unsigned char queue[SDL_TEXTINPUTEVENT_TEXT_SIZE];
int queued, taken;

// SDL_WaitEvent cannot wait on the signal pipe, so a thread does and wakes
// it with an event of our own.
SDL_Thread *watcher;
int stop_pipe[2] = {-1, -1};
Uint32 wake_event;

int Watch(void *) {
    pollfd fds[2] = {{signal_fd(), POLLIN, 0}, {stop_pipe[0], POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        if (fds[1].revents) return 0;
        if (fds[0].revents) {
            SDL_Event e = {};
            e.type = wake_event;
            SDL_PushEvent(&e);
            return 0;
        }
    }
}

// The screen in the middle of the window: at a whole-number scale when the
// window is at least 640x480, else shrunk, always in proportion.
SDL_Rect Fit(int w, int h) {
    int s = std::min(w / SCREEN_W, h / SCREEN_H);
    int pw = SCREEN_W * s, ph = SCREEN_H * s;
    if (s == 0) {
        pw = std::min(w, h * SCREEN_W / SCREEN_H);
        ph = pw * SCREEN_H / SCREEN_W;
    }
    return SDL_Rect{(w - pw) / 2, (h - ph) / 2, pw, ph};
}

void Repaint(void) {
    SDL_Surface *surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_Rect to = Fit(surface->w, surface->h);
    SDL_BlitScaled(picture, nullptr, surface, &to);
    SDL_UpdateWindowSurface(window);
}

void close_window(void);

// Says why the window cannot open and undoes what was done.
int Fail(const char **why, const char *what) {
    static char reason[512];
    snprintf(reason, sizeof reason, "%s: %s", what, SDL_GetError());
    *why = reason;
    close_window();
    return 0;
}

const char *Env(const char *name) {
    const char *v = getenv(name);
    return v && *v ? v : nullptr;
}

// Only a window system will do, X11 or Wayland as the environment names them;
// left to itself SDL could take over the console's frame buffer instead.
int open_window(const char **why) {
    static char where[256];
    const char *x11 = Env("DISPLAY"), *wayland = Env("WAYLAND_DISPLAY");
    if (!x11 && !wayland) {
        *why = "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return 0;
    }
    const char *drivers = x11 && wayland ? "x11,wayland" : x11 ? "x11" : "wayland";
    snprintf(where, sizeof where, "cannot reach %s%s%s%s%s", x11 ? "DISPLAY=" : "", x11 ? x11 : "",
             x11 && wayland ? " nor " : "", wayland ? "WAYLAND_DISPLAY=" : "", wayland ? wayland : "");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the core catches them
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A still picture needs no OpenGL, whose probe slows the start.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(why, where);
    SDL_Rect desk;
    int scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &desk) == 0) scale = std::max(1, std::min(desk.w / SCREEN_W, desk.h / SCREEN_H));
    window = SDL_CreateWindow("clipdemo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_W * scale,
                              SCREEN_H * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window) return Fail(why, "no window");
    picture = SDL_CreateRGBSurfaceWithFormatFrom(rgb, SCREEN_W, SCREEN_H, 32, SCREEN_W * 4, SDL_PIXELFORMAT_XRGB8888);
    if (!picture) return Fail(why, "no picture");
    wake_event = SDL_RegisterEvents(1);
    if (wake_event == (Uint32)-1 || pipe(stop_pipe) != 0 || !(watcher = SDL_CreateThread(Watch, "signals", nullptr)))
        return Fail(why, "no watch for signals");
    SDL_StartTextInput();
    queued = taken = 0;
    shown = false;
    return 1;
}

void present_window(const Screen *screen) {
    for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) {
        const unsigned char *c = screen->palette[screen->pixels[i]];
        rgb[i] = (Uint32)c[0] << 16 | c[1] << 8 | c[2];
    }
    if (!shown) SDL_ShowWindow(window);
    shown = true;
    Repaint();
}

// Hands out the codes in the order of the events, which SDL keeps queued
// while the program draws.
int key_window(void) {
    for (;;) {
        if (taken < queued) return queue[taken++];
        queued = taken = 0;
        SDL_Event e;
        if (!SDL_WaitEvent(&e)) return KEY_END;
        switch (e.type) {
        case SDL_QUIT: return KEY_END;
        case SDL_KEYDOWN:
            queued = window_key_codes(e.key.keysym.sym, e.key.keysym.mod & KMOD_NUM, queue);
            break;
        case SDL_TEXTINPUT: queued = window_text_codes(e.text.text, queue); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Repaint();
            break;
        default:
            if (e.type == wake_event) return KEY_WAKE;
            break;
        }
    }
}

void close_window(void) {
    if (watcher) {
        if (write(stop_pipe[1], "", 1) < 0) {}  // the thread may have ended on a signal
        SDL_WaitThread(watcher, nullptr);
        watcher = nullptr;
    }
    for (int &fd : stop_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    if (picture) SDL_FreeSurface(picture);
    if (window) SDL_DestroyWindow(window);
    picture = nullptr;
    window = nullptr;
    SDL_Quit();
}

}  // namespace

#ifdef __SANITIZE_ADDRESS__
// SDL 2.26 leaves libdbus's memory to the end of the process, as libdbus is
// made to be used.
extern "C" const char *__lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

extern const Display window_display = {"window", open_window, present_window, key_window, close_window};
