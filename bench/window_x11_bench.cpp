// The program in a window on an X server of its own (Xvfb, with openbox
// managing it) as a viewer meets it: the time from a key to the next picture
// on the screen, in a window and fullscreen, and the CPU it takes while it
// waits.
#if defined(CLIPDEMO_WINDOW) && defined(CLIPDEMO_BENCH_X11)
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs a program in dir, its standard streams on /dev/null.
pid_t spawn(const std::vector<std::string> &args, const std::string &dir) {
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
        if (chdir(dir.c_str()) != 0) _exit(127);
        std::vector<char *> argv;
        for (const std::string &a : args) argv.push_back((char *)a.c_str());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

void end(pid_t &pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

enum { SCREEN_WIDTH = 1920, SCREEN_HEIGHT = 1080, PATIENCE_MS = 20000 };

// An X server with a window manager and the program in a window on it.
struct Session {
    pid_t server = -1, manager = -1, program = -1;
    Display *x = nullptr;
    Window window = 0;
    Damage damage = 0;
    int damage_event = 0;
    std::string why;  // why the session could not start
    char scratch[64] = "/tmp/clipdemo-bench-XXXXXX";

    Session() {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return;
        }
        // Xvfb writes its display number to the pipe, made its standard output.
        pid_t pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0), dup2(null, 2);
            std::string screen = std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", screen.c_str(),
                   (char *)nullptr);
            _exit(127);
        }
        server = pid;
        close(fds[1]);
        char number[32] = {};
        pollfd p = {fds[0], POLLIN, 0};
        ssize_t n = poll(&p, 1, PATIENCE_MS) > 0 ? read(fds[0], number, sizeof number - 1) : -1;
        close(fds[0]);
        if (n <= 0) {
            why = "Xvfb did not start";
            return;
        }
        std::string display = ":" + std::string(number, strcspn(number, "\n"));
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        if (!(x = XOpenDisplay(display.c_str()))) {
            why = "cannot reach Xvfb";
            return;
        }
        if (!mkdtemp(scratch)) {
            why = "no scratch directory";
            return;
        }
        setenv("XDG_CONFIG_HOME", scratch, 1);
        setenv("XDG_CACHE_HOME", scratch, 1);
        manager = spawn({"openbox", "--sm-disable"}, scratch);
        if (!until([&] { return root_window("_NET_SUPPORTING_WM_CHECK") != 0; })) {
            why = "openbox did not start";
            return;
        }
        int error;
        if (!XDamageQueryExtension(x, &damage_event, &error)) why = "no DAMAGE extension";
    }
    ~Session() {
        quit();
        if (x) XCloseDisplay(x);
        end(manager);
        end(server);
        if (scratch[strlen(scratch) - 1] != 'X') std::filesystem::remove_all(scratch);
    }

    // Starts the program and waits for its first picture: white at the left
    // edge of the window, where the screen is white beside its frame.
    bool launch() {
        program = spawn({CLIPDEMO_EXE, "--display=window", "--seed=1"}, CLIPDEMO_BUILD_DIR);
        if (!until([&] { return (window = program_window()) != 0; })) {
            why = "no window appeared";
            return false;
        }
        if (!until([&] { return left_edge() == 0xFFFFFF; })) {
            why = "no first picture";
            return false;
        }
        damage = XDamageCreate(x, window, XDamageReportNonEmpty);
        XSync(x, False);
        return true;
    }

    // Ends the program; its damage goes first, while its window is there.
    void quit() {
        if (damage) XDamageDestroy(x, damage), XSync(x, False);
        damage = 0;
        end(program);
        if (x) XSync(x, True);  // the dead window's events
    }

    unsigned long left_edge() {
        int w, h;
        size(&w, &h);
        XErrorHandler before = XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });  // not yet mapped
        XImage *image = XGetImage(x, window, 2, h / 2, 1, 1, AllPlanes, ZPixmap);
        XSync(x, False);
        XSetErrorHandler(before);
        if (!image) return 0;
        unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    template <class Test> bool until(Test test) {
        for (int waited = 0; waited < PATIENCE_MS; ++waited) {
            if (test()) return true;
            usleep(1000);
        }
        return false;
    }

    // The first value of a property of the root window, else 0.
    unsigned long root_window(const char *property) {
        std::vector<unsigned long> v = values(DefaultRootWindow(x), property, 1);
        return v.empty() ? 0 : v[0];
    }

    // The values of a property of 32-bit values, at most `most`.
    std::vector<unsigned long> values(Window w, const char *property, long most) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        std::vector<unsigned long> values;
        if (XGetWindowProperty(x, w, XInternAtom(x, property, False), 0, most, False, AnyPropertyType, &type, &format,
                               &count, &after, &data) == Success &&
            data && format == 32)
            values.assign((unsigned long *)data, (unsigned long *)data + count);
        if (data) XFree(data);
        return values;
    }

    // The program's window among those the window manager manages, once shown.
    Window program_window() {
        for (unsigned long w : values(DefaultRootWindow(x), "_NET_CLIENT_LIST", 1024)) {
            std::vector<unsigned long> pid = values(w, "_NET_WM_PID", 1);
            if (pid.size() && (pid_t)pid[0] == program) return w;
        }
        return 0;
    }

    // Waits for the window to change on the screen; false after timeout_ms.
    bool picture(int timeout_ms = PATIENCE_MS) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            while (XPending(x)) {
                XEvent e;
                XNextEvent(x, &e);
                if (e.type == damage_event + XDamageNotify) {
                    XDamageSubtract(x, damage, None, None);
                    XFlush(x);
                    return true;
                }
            }
            int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                   std::chrono::steady_clock::now())
                           .count();
            if (left <= 0) return false;
            pollfd p = {ConnectionNumber(x), POLLIN, 0};
            poll(&p, 1, left);
        }
    }

    // Takes in what the window shows after a change, until it has been
    // still for a while.
    void settle() {
        while (picture(100)) {}
    }

    void key(KeySym sym) {
        KeyCode code = XKeysymToKeycode(x, sym);
        XTestFakeKeyEvent(x, code, True, 0);
        XTestFakeKeyEvent(x, code, False, 0);
        XFlush(x);
    }

    void size(int *w, int *h) {
        Window root;
        int wx, wy;
        unsigned uw = 0, uh = 0, border, depth;
        XGetGeometry(x, window, &root, &wx, &wy, &uw, &uh, &border, &depth);
        *w = uw, *h = uh;
    }

    // The window W x H, or fullscreen (F11) when W is 0.
    bool resize(int w, int h) {
        if (w == 0) {
            key(XK_F11);
            w = SCREEN_WIDTH, h = SCREEN_HEIGHT;
        } else {
            XResizeWindow(x, window, w, h);
            XFlush(x);
        }
        bool sized = until([&] {
            int gw, gh;
            size(&gw, &gh);
            return gw == w && gh == h;
        });
        settle();
        return sized;
    }

    // The CPU time the program has taken, in clock ticks.
    long cpu_ticks() {
        FILE *f = fopen(("/proc/" + std::to_string(program) + "/stat").c_str(), "r");
        if (!f) return -1;
        char line[1024];
        size_t n = fread(line, 1, sizeof line - 1, f);
        fclose(f);
        line[n] = '\0';
        const char *p = strrchr(line, ')');  // past the command's name
        long utime = 0, stime = 0;
        if (!p || sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime) != 2) return -1;
        return utime + stime;
    }
};

std::string size_label(int w, int h) {
    return w ? std::to_string(w) + "x" + std::to_string(h) + " window"
             : "fullscreen " + std::to_string(SCREEN_WIDTH) + "x" + std::to_string(SCREEN_HEIGHT);
}

// The program started in the session and shown at the size the benchmark's
// arguments give (0 x 0 fullscreen); false, the benchmark skipped, when not.
bool shown_at_size(Session &s, benchmark::State &state) {
    if (!s.why.empty() || !s.launch()) {
        state.SkipWithError(s.why.c_str());
        return false;
    }
    if (s.settle(), !s.resize(state.range(0), state.range(1))) {
        state.SkipWithError("no picture at the size");
        return false;
    }
    return true;
}

// From Enter to the next picture on the screen, one step redraw each. The
// key at the fifth wait shows no new picture and is left out.
void WindowKeyToPicture(benchmark::State &state) {
    Session s;
    if (!shown_at_size(s, state)) return;
    int wait = 1;
    for (auto _ : state) {
        if (wait == 5) {
            s.key(XK_Return);
            usleep(50000);
            wait = 6;
        }
        auto start = std::chrono::steady_clock::now();
        s.key(XK_Return);
        if (!s.picture()) {
            state.SkipWithError("no picture after the key");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        s.settle();
        wait = wait == 6 ? 1 : wait + 1;
    }
    state.SetLabel(size_label(state.range(0), state.range(1)));
}
BENCHMARK(WindowKeyToPicture)
    ->Args({1280, 960})
    ->Args({960, 720})
    ->Args({0, 0})
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From the start of the program to its first picture in the window.
void WindowFirstPicture(benchmark::State &state) {
    Session s;
    if (!s.why.empty()) {
        state.SkipWithError(s.why.c_str());
        return;
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!s.launch()) {
            state.SkipWithError(s.why.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        s.quit();
    }
}
BENCHMARK(WindowFirstPicture)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// The CPU the program takes in 2 seconds of waiting for a key.
void WindowWaitingCpu(benchmark::State &state) {
    Session s;
    if (!shown_at_size(s, state)) return;
    long ticks = 0;
    for (auto _ : state) {
        long before = s.cpu_ticks();
        sleep(2);
        ticks = s.cpu_ticks() - before;
    }
    state.counters["cpu_ticks_in_2s"] = ticks;
    state.SetLabel(size_label(state.range(0), state.range(1)));
}
BENCHMARK(WindowWaitingCpu)->Args({1280, 960})->Args({0, 0})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
#endif
