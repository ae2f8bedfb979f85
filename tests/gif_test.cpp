// The animated GIF: the encoder's pictures read back by giflib, what each
// frame holds, and --record=FILE.gif against the PNG pictures of the same
// run, with the ways its writing can fail.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gif_lib.h>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "gif_memory.h"
#include "platform/pictures/gif.h"
#include "program.h"
#include "vga_palette.h"

namespace {

using Picture8 = std::vector<unsigned char>;  // SCREEN_W * SCREEN_H palette indices

// A frame's rectangle and its transparent index (-1 for none).
struct Placed {
    int left, top, width, height, transparent;
    bool operator==(const Placed &) const = default;
};

std::ostream &operator<<(std::ostream &o, const Placed &p) {
    return o << p.width << "x" << p.height << " at " << p.left << "," << p.top << " transparent " << p.transparent;
}

// A GIF as giflib reads it: the pictures it shows, each frame drawn over
// the one before but for its transparent pixels, its colours, each frame's
// rectangle and delay, and whether it loops for ever.
struct Decoded {
    int width = 0, height = 0;
    std::vector<Picture8> pictures;
    std::vector<unsigned> colours;  // 0xRRGGBB
    std::vector<Placed> frames;
    std::vector<int> delays;
    bool loops = false;
    std::string error;
};

Decoded decode(const std::string &data) {
    Decoded d;
    GifMemory r = {(const unsigned char *)data.data(), data.size(), 0};
    int error = 0;
    GifFileType *gif = DGifOpen(&r, read_gif_memory, &error);
    if (!gif) {
        d.error = GifErrorString(error);
        return d;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        d.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return d;
    }
    d.width = gif->SWidth;
    d.height = gif->SHeight;
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            GifColorType c = gif->SColorMap->Colors[i];
            d.colours.push_back(c.Red << 16 | c.Green << 8 | c.Blue);
        }
    Picture8 screen;
    for (int i = 0; i < gif->ImageCount; ++i) {
        SavedImage &image = gif->SavedImages[i];
        GifImageDesc &at = image.ImageDesc;
        GraphicsControlBlock control;
        if (DGifSavedExtensionToGCB(gif, i, &control) != GIF_OK) {
            d.error = "frame " + std::to_string(i) + " has no graphic control extension";
            break;
        }
        std::string frame = "frame " + std::to_string(i);
        if (at.Interlace || at.ColorMap || control.DisposalMode != DISPOSE_DO_NOT) {
            d.error = frame + " is not in the global colours, drawn over and kept";
            break;
        }
        if (at.Left < 0 || at.Top < 0 || at.Width < 1 || at.Height < 1 || at.Left + at.Width > d.width ||
            at.Top + at.Height > d.height || (i == 0 && (at.Width != d.width || at.Height != d.height))) {
            d.error = frame + " lies outside the screen, or is the first and not all of it";
            break;
        }
        screen.resize((size_t)d.width * d.height);
        for (int y = 0; y < at.Height; ++y)
            for (int x = 0; x < at.Width; ++x) {
                int c = image.RasterBits[y * at.Width + x];
                if (c >= (int)d.colours.size()) d.error = frame + " has a pixel beyond the colours";
                if (c != control.TransparentColor) screen[(size_t)(at.Top + y) * d.width + at.Left + x] = c;
            }
        if (!d.error.empty()) break;
        d.pictures.push_back(screen);
        d.frames.push_back({at.Left, at.Top, at.Width, at.Height, control.TransparentColor});
        d.delays.push_back(control.DelayTime);
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            ExtensionBlock &b = image.ExtensionBlocks[e], &next = image.ExtensionBlocks[e + 1];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 && !memcmp(b.Bytes, "NETSCAPE2.0", 11) &&
                next.ByteCount == 3 && next.Bytes[0] == 1 && next.Bytes[1] == 0 && next.Bytes[2] == 0)
                d.loops = true;
        }
    }
    DGifCloseFile(gif, &error);
    return d;
}

std::string contents(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

std::set<std::string> names_in(const std::string &dir) {
    std::set<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
    return names;
}

// A picture of colour(x, y) at each pixel.
Picture8 painted(const std::function<int(int, int)> &colour) {
    Picture8 p(SCREEN_W * SCREEN_H);
    for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) p[i] = colour(i % SCREEN_W, i / SCREEN_W);
    return p;
}

// Every colour at random, the same each time.
int noise(int x, int y) {
    uint32_t h = (uint32_t)(y * SCREEN_W + x) * 2654435761u;
    return (h ^ h >> 15) * 2246822519u >> 28;
}

TEST(Gif, EveryPictureReadsBackExactly) {
    std::vector<Picture8> pictures = {
        painted([](int, int) { return 15; }),                                 // one colour: the longest strings
        painted([](int x, int y) { return x == 639 && y == 479 ? 4 : 15; }),  // the last pixel apart
        painted([](int x, int y) { return x == 639 && y == 479 ? 4 : 15; }),  // the same again
        painted([](int x, int y) { return (x / 8 + y) % 16; }),               // every colour, in stripes
        painted(noise),                                                       // the table fills again and again
        painted([](int x, int y) { return x > 100 && x < 300 && y > 50 ? 2 : noise(x, y); }),
        painted([](int x, int y) { return (x * y) % 16 < 3 ? 1 : 15; }),
    };
    std::vector<const unsigned char *> at;
    for (auto &p : pictures) at.push_back(p.data());
    Bytes bytes = gif(at.data(), (int)at.size(), vga_palette, 100);
    Decoded d = decode(std::string(bytes.begin(), bytes.end()));
    ASSERT_EQ("", d.error);
    EXPECT_EQ(640, d.width);
    EXPECT_EQ(480, d.height);
    ASSERT_EQ(16u, d.colours.size());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((unsigned)(vga_palette[i][0] << 16 | vga_palette[i][1] << 8 | vga_palette[i][2]), d.colours[i]);
    ASSERT_EQ(pictures.size(), d.pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_TRUE(pictures[i] == d.pictures[i]) << "picture " << i;
        EXPECT_EQ(100, d.delays[i]) << "picture " << i;
    }
    EXPECT_TRUE(d.loops);
    // The whole file is its parts.
    Bytes parts = gif_head(vga_palette);
    GifFrames frames;
    for (const unsigned char *p : at) {
        Bytes frame = gif_frame(frames, p, 100);
        parts.insert(parts.end(), frame.begin(), frame.end());
    }
    parts.push_back(0x3B);
    EXPECT_TRUE(parts == bytes);
}

// Pictures taller than the screen (the page's, with its caption under the
// screen) come back as they were, each later frame where it changed.
TEST(Gif, PicturesOfAnotherSize) {
    const int w = SCREEN_W, h = SCREEN_H + 123;
    std::vector<Picture8> pictures(3, Picture8((size_t)w * h, 15));
    for (int i = 0; i < w * h; ++i) pictures[1][i] = (i % w / 8 + i / w) % 16;
    pictures[2] = pictures[1];
    for (int x = 10; x < 300; ++x) pictures[2][(size_t)(h - 2) * w + x] = 4;  // in the rows below the screen
    std::vector<const unsigned char *> at;
    for (auto &p : pictures) at.push_back(p.data());
    Bytes bytes = gif(at.data(), (int)at.size(), vga_palette, 100, w, h);
    Decoded d = decode(std::string(bytes.begin(), bytes.end()));
    ASSERT_EQ("", d.error);
    EXPECT_EQ(w, d.width);
    EXPECT_EQ(h, d.height);
    ASSERT_EQ(pictures.size(), d.pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) EXPECT_TRUE(pictures[i] == d.pictures[i]) << "picture " << i;
    EXPECT_EQ(1, d.frames[2].height);
    EXPECT_EQ(h - 2, d.frames[2].top);
}

// A frame after the first holds the rectangle where its picture differs
// from the one before, with a transparent index that it draws nowhere.
TEST(Gif, EachFrameHoldsOnlyWhatChanged) {
    auto box = [](int x, int y, int left, int top, int right, int bottom) {
        return x >= left && x <= right && y >= top && y <= bottom;
    };
    auto outline = [&](int x, int y) { return box(x, y, 20, 10, 619, 469) && !box(x, y, 21, 11, 618, 468); };
    struct Case {
        const char *what;
        std::function<int(int, int)> before, after;
        Placed frame;
    } cases[] = {
        {"nothing changed: one pixel, as it is", noise, noise, {0, 0, 1, 1, -1}},
        {"the last pixel alone", [](int, int) { return 15; },
         [](int x, int y) { return x == 639 && y == 479 ? 0 : 15; }, {639, 479, 1, 1, -1}},
        {"two corners over noise: the noise between is transparent", noise,
         [](int x, int y) { return (x == 0 && y == 0) || (x == 639 && y == 479) ? 5 : noise(x, y); },
         {0, 0, 640, 480, 0}},
        {"an outline in fifteen colours over noise: the sixteenth is transparent", noise,
         [&](int x, int y) { return outline(x, y) ? (x + y) % 15 : noise(x, y); }, {20, 10, 600, 460, 15}},
        {"a box in all sixteen colours: none is free to be transparent",
         [&](int x, int y) { return box(x, y, 100, 200, 163, 209) ? ((x - 100) / 4 + 1) % 16 : 15; },
         [&](int x, int y) { return box(x, y, 100, 200, 163, 209) ? (x - 100) / 4 : 15; }, {100, 200, 64, 10, -1}},
        {"blue on black: two-bit codes", [](int, int) { return 0; },
         [&](int x, int y) { return outline(x, y) || (x + y) % 7 == 0 ? 1 : 0; }, {0, 0, 640, 480, -2}},
    };
    for (const Case &c : cases) {
        Picture8 before = painted(c.before), after = painted(c.after);
        GifFrames frames;
        Bytes bytes = gif_head(vga_palette), first = gif_frame(frames, before.data(), 100),
              second = gif_frame(frames, after.data(), 100);
        bytes.insert(bytes.end(), first.begin(), first.end());
        bytes.insert(bytes.end(), second.begin(), second.end());
        bytes.push_back(0x3B);
        Decoded d = decode(std::string(bytes.begin(), bytes.end()));
        ASSERT_EQ("", d.error) << c.what;
        ASSERT_EQ(2u, d.pictures.size()) << c.what;
        EXPECT_TRUE(d.pictures[0] == before) << c.what;
        EXPECT_TRUE(d.pictures[1] == after) << c.what;
        Placed want = c.frame;
        if (want.transparent == -2) want.transparent = d.frames[1].transparent;  // either, whichever is smaller
        EXPECT_EQ(want, d.frames[1]) << c.what;
        EXPECT_EQ(100, d.delays[1]) << c.what;
        if (c.frame.transparent >= 0) {
            EXPECT_LT(second.size(), first.size() / 10) << c.what;
        }
    }
}

// Two cycles recorded both ways: the GIF's pictures are the PNGs.
TEST(Gif, RecordWritesThePicturesOfTheRunInOrder) {
    std::string dir = temp_dir(), gif = dir + "/made/run.gif", pngs = dir + "/pngs";
    const std::string keys = cycles(2);
    Outcome a = run_program({"--display=headless", "--seed=3", "--record=" + gif}, keys);
    Outcome b = run_program({"--display=headless", "--seed=3", "--record=" + pngs}, keys);
    ASSERT_EQ(0, a.status) << a.err;
    EXPECT_EQ("", a.err);
    ASSERT_EQ(0, b.status) << b.err;
    EXPECT_EQ(std::set<std::string>{"run.gif"}, names_in(dir + "/made")) << "no temporary file is left";
    Decoded d = decode(contents(gif));
    ASSERT_EQ("", d.error);
    ASSERT_EQ(10, count_pngs(pngs));
    ASSERT_EQ(10u, d.pictures.size());
    EXPECT_TRUE(d.loops);
    for (int n = 1; n <= 10; ++n) {
        char name[16];
        snprintf(name, sizeof name, "/%04d.png", n);
        Picture png = read_png(pngs + name);
        ASSERT_EQ(640 * 480u, png.rgb.size());
        std::vector<unsigned> shown;
        for (unsigned char c : d.pictures[n - 1]) shown.push_back(d.colours.at(c));
        EXPECT_TRUE(png.rgb == shown) << "picture " << n;
        EXPECT_EQ(100, d.delays[n - 1]);
    }
}

TEST(Gif, ItsWritingFailsWithAReasonAndLeavesNothing) {
    std::string dir = temp_dir();
    // A name taken already, by a file or a link, is refused at start and left alone.
    std::ofstream(dir + "/taken.gif") << "mine";
    ASSERT_EQ(0, symlink("nowhere", (dir + "/link.gif").c_str()));
    for (const char *name : {"taken.gif", "link.gif"}) {
        Outcome r = run_program({"--display=headless", "--record=" + dir + "/" + name}, one_cycle);
        EXPECT_EQ(2, r.status) << name;
        EXPECT_EQ("clipdemo: --record file '" + dir + "/" + name + "' is there already; name a new one (see --help)\n",
                  r.err);
    }
    EXPECT_EQ("mine", contents(dir + "/taken.gif"));

    // A file in the way of its directory: refused at start.
    Outcome r = run_program({"--display=headless", "--record=" + dir + "/taken.gif/run.gif"}, one_cycle);
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("clipdemo: --record '" + dir + "/taken.gif' is not a directory (see --help)\n", r.err);

    // A write that fails leaves no partial GIF.
    r = run_program({"--display=headless", "--seed=3", "--record=" + dir + "/big.gif"}, one_cycle,
                    CLIPDEMO_BUILD_DIR, CLIPDEMO_EXE, small_files);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("clipdemo: cannot record the screen: " + dir + "/big.gif: File too large\n", r.err);
    EXPECT_EQ((std::set<std::string>{"link.gif", "taken.gif"}), names_in(dir));

    // A name that does not end in .gif is a directory of PNG pictures.
    r = run_program({"--display=headless", "--record=" + dir + "/run.GIF"}, one_cycle);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(5, count_pngs(dir + "/run.GIF"));
}

// Quit signals at the end of the run, while the GIF is being finished: the
// second does not cut it short. Whenever they come, the run leaves a whole
// GIF, every picture readable, or none, and never a temporary file.
TEST(Gif, TwoSignalsAtTheEndLeaveAWholeGifOrNone) {
    const std::string keys = cycles(20);
    for (int delay_us : {0, 500, 2000, 5000, 20000, 50000, 100000}) {
        std::string dir = temp_dir(), gif = dir + "/run.gif";
        Running running = start_program({"--display=headless", "--seed=3", "--record=" + gif});
        ASSERT_EQ((ssize_t)keys.size(), write(running.keys, keys.data(), keys.size()));
        close(running.keys);
        running.keys = -1;
        usleep(delay_us);
        kill(running.pid, SIGINT);
        usleep(200);
        kill(running.pid, SIGINT);
        int status = wait_program(running);
        EXPECT_TRUE(status == 0 || status == 130) << delay_us << ": status " << status;
        std::set<std::string> left = names_in(dir);
        if (left.empty()) continue;
        EXPECT_EQ(std::set<std::string>{"run.gif"}, left) << delay_us;
        Decoded d = decode(contents(gif));
        EXPECT_EQ("", d.error) << delay_us;
        EXPECT_GE(d.pictures.size(), 1u) << delay_us;
    }
}

}  // namespace
