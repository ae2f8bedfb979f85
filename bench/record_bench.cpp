// The recording's encoders on the pictures of a cycle: the GIF of the cycle
// and each PNG picture, their bytes beside what gifsicle -O3 and optipng -o2
// make of them (when those are installed), and their time beside the
// encoders they replaced: every GIF frame the whole picture, and libpng's
// 8-bit pictures at its usual level.
#if defined(CLIPDEMO_RECORD) && defined(CLIPDEMO_BENCH_PNG)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <png.h>
#include <string>
#include <vector>

#include "platform/pictures/gif.h"
#include "platform/pictures/png_writer.h"
#include "tests/vga_palette.h"

namespace {

using Picture8 = std::vector<unsigned char>;
const int seeds[] = {3, 1, 7, 100, 4242};

// A directory of the benchmark's own, removed at the end.
struct Scratch {
    std::string dir;
    Scratch() {
        char tmp[] = "/tmp/clipdemo-bench-XXXXXX";
        if (mkdtemp(tmp)) dir = tmp;
    }
    ~Scratch() {
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }
} scratch;

std::string file_of(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void write_file(const std::string &path, const unsigned char *data, size_t n) {
    std::ofstream(path, std::ios::binary).write((const char *)data, n);
}

// The five pictures of seed's first cycle, as --record writes them, in
// palette indices; empty when they cannot be made.
const std::vector<Picture8> &cycle(int seed) {
    static std::map<int, std::vector<Picture8>> made;
    auto [at, fresh] = made.try_emplace(seed);
    if (!fresh) return at->second;
    std::string dir = scratch.dir + "/" + std::to_string(seed);
    std::string cmd = std::string("cd '") + CLIPDEMO_BUILD_DIR + "' && printf '\\r\\r\\r\\r\\r\\033' | ./clipdemo --display=headless --seed=" +
                      std::to_string(seed) + " --record=" + dir;
    if (system(cmd.c_str()) != 0) return at->second;
    for (int n = 1; n <= 5; ++n) {
        char name[16];
        snprintf(name, sizeof name, "/%04d.png", n);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, (dir + name).c_str())) break;
        image.format = PNG_FORMAT_RGB;
        std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) || rgb.size() != 3u * SCREEN_W * SCREEN_H) break;
        Picture8 p(SCREEN_W * SCREEN_H);
        for (size_t i = 0; i < p.size(); ++i)
            for (int c = 0; c < COLOURS; ++c)
                if (!memcmp(&rgb[3 * i], vga_palette[c], 3)) p[i] = c;
        at->second.push_back(p);
    }
    if (at->second.size() != 5) at->second.clear();
    return at->second;
}

bool installed(const char *tool) { return system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0; }

// The bytes of what the command makes of data, in the scratch directory:
// command IN OUT; 0 when it fails.
double made_by(const std::string &command, const unsigned char *data, size_t n, const char *ext) {
    std::string in = scratch.dir + "/in." + ext, out = scratch.dir + "/out." + ext;
    write_file(in, data, n);
    std::filesystem::remove(out);
    std::string cmd = command + " '" + in + "' '" + out + "' >/dev/null 2>&1";
    if (system(cmd.c_str()) != 0) return 0;
    return (double)file_of(out).size();
}

std::vector<const unsigned char *> pointers(const std::vector<Picture8> &pictures) {
    std::vector<const unsigned char *> at;
    for (const Picture8 &p : pictures) at.push_back(p.data());
    return at;
}

void GifCycle(benchmark::State &state) {
    const std::vector<Picture8> &pictures = cycle(seeds[state.range(0)]);
    if (pictures.empty()) return state.SkipWithError("the cycle could not be recorded");
    std::vector<const unsigned char *> at = pointers(pictures);
    Bytes out;
    for (auto _ : state) benchmark::DoNotOptimize(out = gif(at.data(), (int)at.size(), vga_palette, 100));
    state.counters["bytes"] = (double)out.size();
    if (!installed("gifsicle")) return state.SetLabel("gifsicle not installed");
    double best = made_by("f() { gifsicle -O3 \"$1\" -o \"$2\"; }; f", out.data(), out.size(), "gif");
    state.counters["gifsicle_O3"] = best;
    if (best) state.counters["ratio"] = out.size() / best;
}
BENCHMARK(GifCycle)->ArgName("seed")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Every picture a first frame, the whole screen: what the encoder made of a
// cycle before its frames held only what changed (the same bytes).
void GifCycleWholeFrames(benchmark::State &state) {
    const std::vector<Picture8> &pictures = cycle(seeds[state.range(0)]);
    if (pictures.empty()) return state.SkipWithError("the cycle could not be recorded");
    Bytes out;
    for (auto _ : state) {
        out = gif_head(vga_palette);
        for (const Picture8 &p : pictures) {
            GifFrames alone;
            Bytes frame = gif_frame(alone, p.data(), 100);
            out.insert(out.end(), frame.begin(), frame.end());
        }
        out.push_back(0x3B);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = (double)out.size();
}
BENCHMARK(GifCycleWholeFrames)->ArgName("seed")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

bool append(void *to, const unsigned char *data, size_t n) {
    static_cast<std::string *>(to)->append((const char *)data, n);
    return true;
}

void to_string(png_structp png, png_bytep data, size_t n) {
    static_cast<std::string *>(png_get_io_ptr(png))->append((const char *)data, n);
}

// A picture through libpng, 8 bits a pixel, unfiltered at zlib's usual
// level: the writer before.
std::string libpng8(const Picture8 &p) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "";
    }
    png_set_write_fn(png, &out, to_string, nullptr);
    png_set_IHDR(png, info, SCREEN_W, SCREEN_H, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[COLOURS];
    for (int i = 0; i < COLOURS; ++i) colours[i] = png_color{vga_palette[i][0], vga_palette[i][1], vga_palette[i][2]};
    png_set_PLTE(png, info, colours, COLOURS);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < SCREEN_H; ++y) png_write_row(png, p.data() + (size_t)y * SCREEN_W);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The best of a few times of f, in seconds.
template <typename F> double fastest(F f) {
    double best = 1e9;
    for (int round = 0; round < 9; ++round) {
        auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The cycle's five pictures as PNG files, and the largest of each one's
// bytes beside optipng -o2's of it. libpng8_time is their time beside
// libpng8's of the same pictures, each picture timed by both in turn, the
// fastest of a few rounds: steadier than two benchmarks run apart on a busy
// machine.
void PngPictures(benchmark::State &state) {
    const std::vector<Picture8> &pictures = cycle(seeds[state.range(0)]);
    if (pictures.empty()) return state.SkipWithError("the cycle could not be recorded");
    std::vector<std::string> out(pictures.size());
    char why[200];
    for (auto _ : state)
        for (size_t i = 0; i < pictures.size(); ++i) {
            out[i].clear();
            write_png(pictures[i].data(), SCREEN_W, SCREEN_W, SCREEN_H, vga_palette, append, &out[i], why, sizeof why);
        }
    double bytes = 0, worst = 0, tool = 0, ours = 0, before = 0;
    for (const std::string &png : out) bytes += png.size();
    state.counters["bytes"] = bytes;
    for (size_t i = 0; i < pictures.size(); ++i) {
        std::string png;
        ours += fastest([&] {
            png.clear();
            write_png(pictures[i].data(), SCREEN_W, SCREEN_W, SCREEN_H, vga_palette, append, &png, why, sizeof why);
        });
        before += fastest([&] { benchmark::DoNotOptimize(libpng8(pictures[i])); });
    }
    state.counters["libpng8_time"] = ours / before;
    if (!installed("optipng")) return state.SetLabel("optipng not installed");
    for (const std::string &png : out) {
        double best = made_by("f() { optipng -o2 -quiet -out \"$2\" \"$1\"; }; f", (const unsigned char *)png.data(),
                              png.size(), "png");
        tool += best;
        if (best) worst = std::max(worst, png.size() / best);
    }
    state.counters["optipng_o2"] = tool;
    state.counters["worst_ratio"] = worst;
}
BENCHMARK(PngPictures)->ArgName("seed")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void PngPicturesLibpng8(benchmark::State &state) {
    const std::vector<Picture8> &pictures = cycle(seeds[state.range(0)]);
    if (pictures.empty()) return state.SkipWithError("the cycle could not be recorded");
    double bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const Picture8 &p : pictures) bytes += libpng8(p).size();
    }
    state.counters["bytes"] = bytes;
}
BENCHMARK(PngPicturesLibpng8)->ArgName("seed")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
