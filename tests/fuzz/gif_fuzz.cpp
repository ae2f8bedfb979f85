// The GIF encoder on any pictures: what it makes, read back by giflib, is
// the screen's size in the given colours, every picture exactly as it was,
// each shown for its delay.
//
// The input: the first byte the number of pictures (1 to 3), the next 48
// the colours, then pairs of bytes that paint the pictures as runs, a
// colour (the low four bits) and a length (the high four bits and the next
// byte). The first picture is painted whole, the runs again from the start
// once they are used up; each later one is the picture before it with the
// runs painted once more from a place of its own, so that the frames after
// the first hold a part of the screen, as a recording's do.
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/pictures/gif.h"
#include "tests/gif_memory.h"

namespace {

void check(bool holds, const char *what) {
    if (holds) return;
    fprintf(stderr, "%s\n", what);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1 + 3 * COLOURS + 2) return 0;
    int n = 1 + data[0] % 3;
    unsigned char palette[COLOURS][3];
    memcpy(palette, data + 1, sizeof palette);
    const uint8_t *runs = data + 1 + sizeof palette;
    size_t nruns = (size - 1 - sizeof palette) / 2, at = 0;
    std::vector<std::vector<unsigned char>> pictures(n, std::vector<unsigned char>(SCREEN_W * SCREEN_H));
    for (int i = 0; i < n; ++i) {
        std::vector<unsigned char> &picture = pictures[i];
        size_t p = 0, painted = 0;
        if (i > 0) {
            picture = pictures[i - 1];
            p = (size_t)(data[1] | data[2] << 8) * 997 * i % picture.size();
        }
        for (; p < picture.size() && (i == 0 || painted < nruns); at = (at + 1) % nruns, ++painted) {
            size_t length = 1 + ((runs[2 * at] >> 4) << 8 | runs[2 * at + 1]);
            length = std::min(length, picture.size() - p);
            memset(picture.data() + p, runs[2 * at] & 15, length);
            p += length;
        }
    }
    const int delay = 1 + data[0] / 3;
    Bytes made = gif_head(palette);
    GifFrames frames;
    for (const auto &picture : pictures) {
        Bytes frame = gif_frame(frames, picture.data(), delay);
        made.insert(made.end(), frame.begin(), frame.end());
    }
    Bytes tail = gif_tail();
    made.insert(made.end(), tail.begin(), tail.end());

    GifMemory r = {made.data(), made.size(), 0};
    int error = 0;
    GifFileType *gif = DGifOpen(&r, read_gif_memory, &error);
    check(gif, "giflib cannot open the GIF");
    check(DGifSlurp(gif) == GIF_OK, "giflib cannot read the GIF");
    check(gif->SWidth == SCREEN_W && gif->SHeight == SCREEN_H, "not the screen's size");
    check(gif->SColorMap && gif->SColorMap->ColorCount == COLOURS, "not the screen's colours");
    for (int c = 0; c < COLOURS; ++c) {
        GifColorType got = gif->SColorMap->Colors[c];
        check(got.Red == palette[c][0] && got.Green == palette[c][1] && got.Blue == palette[c][2],
              "a colour changed");
    }
    check(gif->ImageCount == n, "pictures lost or added");
    // Each frame is drawn over the ones before, its transparent pixels
    // leaving them as they were.
    std::vector<unsigned char> shown(SCREEN_W * SCREEN_H);
    for (int i = 0; i < n; ++i) {
        const SavedImage &image = gif->SavedImages[i];
        const GifImageDesc &d = image.ImageDesc;
        check(d.Left >= 0 && d.Top >= 0 && d.Width > 0 && d.Height > 0 && d.Left + d.Width <= SCREEN_W &&
                  d.Top + d.Height <= SCREEN_H && !d.Interlace && !d.ColorMap,
              "a frame outside the screen, or in colours of its own");
        check(i > 0 || (d.Width == SCREEN_W && d.Height == SCREEN_H), "the first frame not the whole screen");
        GraphicsControlBlock control;
        check(DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK && control.DelayTime == delay, "a delay changed");
        check(control.DisposalMode == DISPOSE_DO_NOT, "a frame that is taken away after its delay");
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                int c = image.RasterBits[y * d.Width + x];
                if (c != control.TransparentColor) shown[(d.Top + y) * SCREEN_W + d.Left + x] = (unsigned char)c;
            }
        check(!memcmp(shown.data(), pictures[i].data(), shown.size()), "a picture changed");
    }
    DGifCloseFile(gif, &error);
    return 0;
}
