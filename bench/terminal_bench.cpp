// The terminal display as a viewer meets it: the program runs on a
// pseudo-terminal of a given size, and what it writes there is measured:
// the bytes of each step redraw and the time to the first picture.
#ifdef CLIPDEMO_TERMINAL
#include <benchmark/benchmark.h>

#include <csignal>
#include <cstring>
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

// The terminals measured: what chafa's terminal database makes of them.
struct Term {
    const char *term, *colorterm;
};
const Term terms[] = {{"xterm-256color", "truecolor"}, {"xterm", ""}, {"linux", ""}};
const char *const term_names[] = {"truecolor", "256 colours", "16 colours"};

struct Program {
    pid_t pid = -1;
    int master = -1;
    std::string seen;  // written since the last frame was taken

    Program(int cols, int rows, const Term &t) {
        winsize ws = {};
        ws.ws_col = cols;
        ws.ws_row = rows;
        std::string dir = build_dir();
        pid = forkpty(&master, nullptr, nullptr, &ws);
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(127);
            setenv("TERM", t.term, 1);
            setenv("COLORTERM", t.colorterm, 1);
            setenv("LANG", "C.UTF-8", 1);
            std::string exe = dir + "/clipdemo";
            execl(exe.c_str(), "clipdemo", "--display=terminal", "--seed=1", (char *)nullptr);
            _exit(127);
        }
    }
    ~Program() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Reads on, so that the program is never stuck writing.
            for (int status; waitpid(pid, &status, WNOHANG) == 0;) frame_until("\n", 100);
        }
        if (master >= 0) close(master);
    }

    // Reads until text has been written followed by the end of a frame, the
    // bottom text row's reset; returns the bytes, or "" after timeout_ms.
    std::string frame_until(const char *text, int timeout_ms = 10000) {
        for (;;) {
            size_t at = seen.find(text);
            size_t end = at == std::string::npos ? at : seen.find("\033[0m", at);
            if (end != std::string::npos) {
                std::string frame = seen.substr(0, end + 4);
                seen.erase(0, end + 4);
                return frame;
            }
            pollfd fd = {master, POLLIN, 0};
            if (poll(&fd, 1, timeout_ms) <= 0) return "";
            char buf[65536];
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) return "";
            seen.append(buf, n);
        }
    }
    void key(const char *k) {
        if (write(master, k, strlen(k)) < 0) {}
    }
};

const char coordinates[] = "Window coordinates";
const char step[] = "Cutting by next side of window";

// One step redraw per iteration: Enter, then the redrawn screen. Each
// cycle's first picture and the key that starts it are left out.
void TerminalStepRedraw(benchmark::State &state) {
    int cols = state.range(0), rows = state.range(1);
    const Term &t = terms[state.range(2)];
    Program p(cols, rows, t);
    if (p.frame_until(coordinates).empty()) {
        state.SkipWithError("no first picture");
        return;
    }
    int steps = 0, waits = 1;
    double bytes = 0;
    for (auto _ : state) {
        if (waits == 5) {  // Enter to the last wait, which draws nothing, and on
            state.PauseTiming();
            p.key("\r\r");
            p.frame_until(coordinates);
            waits = 1;
            state.ResumeTiming();
        }
        p.key("\r");
        std::string frame = p.frame_until(step);
        if (frame.empty()) {
            state.SkipWithError("no step redraw");
            return;
        }
        bytes += frame.size();
        ++steps, ++waits;
    }
    state.counters["bytes_per_redraw"] = bytes / steps;
    state.SetLabel(std::to_string(cols) + "x" + std::to_string(rows) + " symbols, " + term_names[state.range(2)]);
}
BENCHMARK(TerminalStepRedraw)
    ->ArgsProduct({{80}, {24}, {0, 1, 2}})
    ->ArgsProduct({{160}, {50}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From the start of the program to its first picture on the terminal.
void TerminalFirstPicture(benchmark::State &state) {
    for (auto _ : state) {
        auto p = std::make_unique<Program>(state.range(0), state.range(1), terms[0]);
        bool shown = !p->frame_until(coordinates).empty();
        state.PauseTiming();
        p.reset();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("no first picture");
            break;
        }
    }
}
BENCHMARK(TerminalFirstPicture)->Args({80, 24})->Args({160, 50})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
