// The program's start: `clipdemo --version` beside /bin/true, each spawned
// and waited for in turn, so that both meet the same machine; the medians
// of each and their ratio. The start is mostly the loader mapping the
// program's libraries, so this shows what a library more costs every run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// The time from spawning the program to its end, in microseconds; its
// standard output on /dev/null.
double run_us(const char *const *argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, (char *const *)argv, environ) == 0) waitpid(pid, &status, 0);
    auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return status == 0 ? std::chrono::duration<double, std::micro>(end - start).count() : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Startup(benchmark::State &state) {
    const char *const anchor[] = {"/bin/true", nullptr};
    const char *const program[] = {CLIPDEMO_EXE, "--version", nullptr};
    std::vector<double> anchor_us, program_us;
    for (auto _ : state) {
        anchor_us.push_back(run_us(anchor));
        program_us.push_back(run_us(program));
        if (anchor_us.back() < 0 || program_us.back() < 0) {
            state.SkipWithError("a run failed");
            return;
        }
    }
    double a = median(anchor_us), p = median(program_us);
    state.counters["true_us"] = a;
    state.counters["clipdemo_us"] = p;
    state.counters["ratio"] = p / a;
}
BENCHMARK(Startup)->Iterations(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
