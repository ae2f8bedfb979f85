// A long comparison of the software extended arithmetic with the x87 unit:
// COUNT random single operations (10^9 unless given) on all cores, each
// result compared on all its bits. Prints the first mismatches and the
// figures; exit status 1 when any result differs.
//
//   build/extended_compare [COUNT [SEED]]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/extended_cases.h"

#if __LDBL_MANT_DIG__ != 64 || !(defined(__x86_64__) || defined(__i386__))
#error "the comparison needs the x87 unit: long double in its format"
#endif

namespace {

using namespace cases;

enum { Stride = 16 };  // longs of counts a thread: its own cache lines
std::mutex printing;
long printed;

void Compare(long count, uint64_t seed, long *compared, std::atomic<long> *wrong) {
    Random r{seed};
    for (long i = 0; i < count; ++i) {
        Case c = Next(r);
        Extended soft = Software(c), x87 = X87(c);
        ++compared[c.op];
        if (Same(soft, x87)) continue;
        ++wrong[c.op];
        std::lock_guard<std::mutex> hold(printing);
        if (printed++ < 20) Print(stdout, c, soft, x87);
    }
}

}  // namespace

int main(int argc, char **argv) {
    char *end = nullptr;
    long count = argc > 1 ? strtol(argv[1], &end, 10) : 1000000000;
    if (argc > 3 || count <= 0 || (end && *end)) {
        fprintf(stderr, "usage: extended_compare [COUNT [SEED]]\n");
        return 2;
    }
    uint64_t seed = argc > 2 ? strtoull(argv[2], nullptr, 10) : 1;
    int threads = (int)std::thread::hardware_concurrency();
    if (threads < 1) threads = 1;

    std::vector<long> compared((size_t)threads * Stride);
    std::vector<std::atomic<long>> wrong(Ops);
    std::vector<std::thread> running;
    Random seeds{seed};  // random starts: the threads' stretches of the sequence do not meet
    auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < threads; ++t) {
        long share = count / threads + (t < count % threads);
        running.emplace_back(Compare, share, seeds.Next(), &compared[(size_t)t * Stride], wrong.data());
    }
    for (std::thread &t : running) t.join();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    long total_wrong = 0;
    for (int op = 0; op < Ops; ++op) {
        long n = 0;
        for (int t = 0; t < threads; ++t) n += compared[(size_t)t * Stride + op];
        printf("%-6s %12ld compared, %ld differ\n", OpName[op], n, wrong[op].load());
        total_wrong += wrong[op];
    }
    printf("%ld operations on %d threads in %.1f s (%.1f ns each per thread): %ld differ\n", count, threads,
           seconds, seconds * threads / count * 1e9, total_wrong);
    return total_wrong ? 1 : 0;
}
