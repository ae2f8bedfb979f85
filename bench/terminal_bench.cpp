// The terminal display as a viewer meets it: the program runs on a
// pseudo-terminal of a given size, played by the benchmark as one kind of
// terminal, and what it writes there is measured: the time from a key to the
// finished frame and the bytes of each step, beside what the chafa command
// sends for the same picture; and the time to the first picture.
// The chafa command is given the pictures --record writes.
#if defined(CLIPDEMO_TERMINAL) && defined(CLIPDEMO_BENCH_PNG)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/fake_terminal.h"

namespace {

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

TerminalSetup played(int cols, int rows, const Terminal &t) {
    return {cols, rows, t.cell_w, t.cell_h, t.term, t.colorterm, t.answers};
}

// The program on a pseudo-terminal of cols x rows, played as t.
struct Program : FakeTerminal {
    Program(int cols, int rows, const Terminal &t) : FakeTerminal(played(cols, rows, t), {"--seed=1"}) {}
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
        std::string cmd = std::string("cd '") + CLIPDEMO_BUILD_DIR + "' && printf '\\r\\r\\r\\r\\r\\033' | ./clipdemo --display=headless --seed=1 --record=" + dir;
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
    std::vector<std::string> args = {format, colours, "--symbols=space+solid+quad", size, "--animate=off", file};
    FakeTerminal chafa(played(cols, rows, t), "chafa", args);
    chafa.wait();
    const std::string &out = chafa.seen;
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
            p.keys("\r\r");
            p.frame();
            waits = 1;
            state.ResumeTiming();
        }
        p.keys("\r");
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
