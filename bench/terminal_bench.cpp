// The terminal display as a viewer meets it: the program runs on a
// pseudo-terminal of a given size, played by the benchmark as one kind of
// terminal, and what it writes there is measured: the time from a key to the
// finished frame and the bytes of each step, beside what the chafa command
// sends for the same picture; and the time to the first picture.
#ifdef CLIPDEMO_TERMINAL
#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The program and its driver file lie beside this benchmark.
std::string build_dir() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    path[n > 0 ? n : 0] = '\0';
    std::string dir(path);
    return dir.substr(0, dir.rfind('/'));
}

// The terminals played: how they name themselves, what they answer to the
// program's questions (sent when it asks for the device attributes, the
// last), the pixels of a cell, and the chafa command's options for the same.
struct Terminal {
    const char *name, *term, *colorterm, *answers;
    int cell_w, cell_h;
    const char *chafa_format, *chafa_colours;
};
const Terminal terminals[] = {
    {"symbols, truecolor", "xterm-256color", "truecolor", "\033[?62;22c", 0, 0, "symbols", "full"},
    {"symbols, 256 colours", "xterm-256color", "", "\033[?62;22c", 0, 0, "symbols", "240"},
    {"symbols, 16 colours", "linux", "", "\033[?6c", 0, 0, "symbols", "16"},
    {"sixel", "xterm", "", "\033[?63;1;2;4;6;9;15;16;22;28c", 10, 20, "sixels", "full"},
    {"kitty", "xterm-kitty", "truecolor", "\033_Gi=31;OK\033\\\033[?62;c", 10, 20, "kitty", "full"},
    {"iTerm2", "xterm-256color", "truecolor", "\033P>|iTerm2 3.4.19\033\\\033[?62;4c", 10, 20, "iterm", "full"},
};

const char frame_end[] = "\033[?2026l";  // the end of each frame the program draws
const char device_attributes[] = "\033[c";

// A program on a pseudo-terminal: the display, or any other command.
struct Pty {
    pid_t pid = -1;
    int master = -1;
    const Terminal *terminal;
    std::string seen;  // written since the last frame was taken

    Pty(int cols, int rows, const Terminal &t, const char *const *argv) : terminal(&t) {
        winsize ws = {};
        ws.ws_col = cols;
        ws.ws_row = rows;
        ws.ws_xpixel = cols * t.cell_w;
        ws.ws_ypixel = rows * t.cell_h;
        std::string dir = build_dir();
        pid = forkpty(&master, nullptr, nullptr, &ws);
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(127);
            setenv("TERM", t.term, 1);
            setenv("COLORTERM", t.colorterm, 1);
            setenv("LANG", "C.UTF-8", 1);
            execvp(argv[0], (char *const *)argv);
            _exit(127);
        }
    }
    ~Pty() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Reads on, so that the program is never stuck writing.
            for (int status; waitpid(pid, &status, WNOHANG) == 0;) read_some(100);
        }
        if (master >= 0) close(master);
    }

    // Reads what came within timeout_ms, answering the program's questions.
    bool read_some(int timeout_ms) {
        pollfd fd = {master, POLLIN, 0};
        if (poll(&fd, 1, timeout_ms) <= 0) return false;
        char buf[65536];
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) return false;
        seen.append(buf, n);
        if (seen.find(device_attributes) != std::string::npos) {
            seen.erase(seen.find(device_attributes), strlen(device_attributes));
            key(terminal->answers);
        }
        return true;
    }
    // The bytes up to the end of the next frame, or "" after timeout_ms.
    std::string frame(int timeout_ms = 10000) {
        for (;;) {
            size_t end = seen.find(frame_end);
            if (end != std::string::npos) {
                std::string f = seen.substr(0, end + strlen(frame_end));
                seen.erase(0, f.size());
                return f;
            }
            if (!read_some(timeout_ms)) return "";
        }
    }
    // All the bytes until the program ends.
    std::string all() {
        while (read_some(10000)) {}
        return seen;
    }
    void key(const char *k) {
        if (write(master, k, strlen(k)) < 0) {}
    }
};

struct Program : Pty {
    static constexpr const char *argv[] = {"./clipdemo", "--display=terminal", "--seed=1", nullptr};
    Program(int cols, int rows, const Terminal &t) : Pty(cols, rows, t, argv) {}
};

// The pictures of the first cycle of seed 1, recorded once without a screen
// into a directory removed at the end.
struct Recorded {
    std::string dir;
    ~Recorded() {
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
};

std::string recorded(int n) {
    static Recorded r;
    std::string &dir = r.dir;
    if (dir.empty()) {
        char tmp[] = "/tmp/clipdemo-bench-XXXXXX";
        if (!mkdtemp(tmp)) return "";
        dir = tmp;
        std::string cmd = "cd '" + build_dir() + "' && printf '\\r\\r\\r\\r\\r\\033' | ./clipdemo --display=headless --seed=1 --record=" + dir;
        if (system(cmd.c_str()) != 0) return "";
    }
    char name[16];
    snprintf(name, sizeof name, "/%04d.png", n);
    return dir + name;
}

// What the chafa command sends for the picture of step `step`, at the size
// of the terminal less the two text rows.
double chafa_bytes(int cols, int rows, const Terminal &t, int step) {
    std::string size = "--size=" + std::to_string(cols) + "x" + std::to_string(rows - 2);
    std::string format = std::string("--format=") + t.chafa_format, colours = std::string("--colors=") + t.chafa_colours;
    std::string file = recorded(step);
    const char *argv[] = {"chafa", format.c_str(), colours.c_str(), "--symbols=space+solid+quad", size.c_str(),
                          "--animate=off", file.c_str(), nullptr};
    Pty chafa(cols, rows, t, argv);
    std::string out = chafa.all();
    return out.size() > 64 ? (double)out.size() : 0;  // 0: no chafa command
}

// One step redraw per iteration: Enter, then the redrawn screen. Each
// cycle's first picture and the key that starts it are left out.
void TerminalStepRedraw(benchmark::State &state) {
    int cols = state.range(0), rows = state.range(1);
    const Terminal &t = terminals[state.range(2)];
    Program p(cols, rows, t);
    std::string first = p.frame();
    if (first.empty()) {
        state.SkipWithError("no first picture");
        return;
    }
    int steps = 0, waits = 1;
    double bytes = 0;
    for (auto _ : state) {
        if (waits == 5) {  // Enter to the last wait, which draws nothing, and on
            state.PauseTiming();
            p.key("\r\r");
            p.frame();
            waits = 1;
            state.ResumeTiming();
        }
        p.key("\r");
        std::string frame = p.frame();
        if (frame.empty()) {
            state.SkipWithError("no step redraw");
            return;
        }
        bytes += frame.size();
        ++steps, ++waits;
    }
    state.counters["bytes_per_step"] = bytes / steps;
    state.counters["bytes_first_picture"] = first.size();
    state.counters["chafa_bytes_per_step"] = chafa_bytes(cols, rows, t, 2);
    state.SetLabel(std::to_string(cols) + "x" + std::to_string(rows) + " " + t.name);
}
BENCHMARK(TerminalStepRedraw)
    ->ArgsProduct({{80}, {24}, {0, 1, 2, 3, 4, 5}})
    ->ArgsProduct({{160}, {50}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From the start of the program to its first picture, with a terminal that
// answers its questions and with one that answers nothing.
const Terminal silent = {"silent", "xterm-256color", "", "", 0, 0, "symbols", "full"};

void TerminalFirstPicture(benchmark::State &state) {
    const Terminal &t = state.range(2) ? silent : terminals[0];
    for (auto _ : state) {
        auto p = std::make_unique<Program>(state.range(0), state.range(1), t);
        bool shown = !p->frame().empty();
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("no first picture");
            break;
        }
    }
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)) + " " + t.name);
}
BENCHMARK(TerminalFirstPicture)
    ->Args({80, 24, 0})
    ->Args({160, 50, 0})
    ->Args({80, 24, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
#endif
