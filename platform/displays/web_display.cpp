// The screen on a <canvas> of a web page, keys from the page. The page hands
// the display, through the Emscripten module object, its canvas (`canvas`)
// and a function that takes the program's next key wait ({wait, last,
// window, seed, algorithm, pictures}, from key_wait.h, seed null for a
// given polygon) and resolves to the name of the key pressed (`nextKey`,
// names as KeyboardEvent.key gives them); it may also take each picture
// shown (`onPresent`: the picture as the module keeps it and its length in
// bytes, the screen's texts, each as {x, y, text}, and the key wait it is
// shown at), which it then shows itself, the canvas left to it.
//
// A picture kept in the module is the screen's palette (COLOURS * 3 bytes)
// and then its SCREEN_W * SCREEN_H palette indices, in memory of malloc's
// that the page frees once it is done with the picture. The page has it
// scaled with web_view, which finds what changed since the picture it
// held, and web_view_box, which scales a box of it, and saves pictures as
// a GIF with web_gif.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <emscripten.h>

#include "display.h"
#include "../pictures/gif.h"
#include "../screen/key_wait.h"
#include "../screen/pc_keys.h"
#include "web_keys.h"
#include "../pictures/rgb_scale.h"

EM_JS(int, web_page_ready, (int w, int h), {
    const canvas = Module['canvas'];
    if (typeof HTMLCanvasElement === 'undefined' || !(canvas instanceof HTMLCanvasElement) ||
        typeof Module['nextKey'] !== 'function')
        return 0;
    canvas.width = w;
    canvas.height = h;
    return 1;
});

EM_JS(int, web_takes_pictures, (void), { return typeof Module['onPresent'] === 'function' ? 1 : 0; });

EM_JS(void, web_put, (const uint32_t *rgba, int w, int h), {
    Module['canvas'].getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h), 0, 0);
});

// The key wait, as JSON: program and page exchange its fields.
EM_JS(void, web_give, (unsigned char *picture, int length, const int *texts, int ntexts, int size, int at_text,
                       const char *wait), {
    const said = [];
    for (let i = 0; i < ntexts; ++i) {
        const t = texts + i * size;
        said.push({x: HEAP32[t >> 2], y: HEAP32[(t >> 2) + 1], text: UTF8ToString(t + at_text)});
    }
    Module['onPresent'](picture, length, said, JSON.parse(UTF8ToString(wait)));
});

// Waits for the page's next key without holding the browser: the program's
// stack is put aside (Asyncify) until the promise resolves.
EM_ASYNC_JS(void, web_next_key, (char *name, int size, const char *wait), {
    stringToUTF8(String(await Module['nextKey'](JSON.parse(UTF8ToString(wait)))), name, size);
});

namespace {

enum { PALETTE_BYTES = COLOURS * 3, PICTURE_BYTES = PALETTE_BYTES + SCREEN_W * SCREEN_H };

// The key wait as the page takes it: {wait, last, window, seed, algorithm,
// pictures}, seed null for a given polygon. The names are the program's
// own, of letters and hyphens: nothing in them needs escaping.
std::string wait_json(const KeyWait &w) {
    std::string pictures;
    for (int i = 0; i < w.npictures; ++i) pictures += std::string(i ? "," : "") + "\"" + w.pictures[i] + "\"";
    char head[160];
    snprintf(head, sizeof head, "{\"wait\":%d,\"last\":%s,\"window\":[%d,%d,%d,%d],\"seed\":", w.wait,
             w.last ? "true" : "false", w.window[0], w.window[1], w.window[2], w.window[3]);
    return head + (w.seed < 0 ? std::string("null") : std::to_string(w.seed)) + ",\"algorithm\":\"" + w.algorithm +
           "\",\"pictures\":[" + pictures + "]}";
}

uint32_t rgba[SCREEN_W * SCREEN_H];  // the screen as the canvas takes it: R, G, B, A bytes
KeyQueue keys;                       // of the latest key

int open_web(char *why, size_t why_size) {
    keys.clear();
    if (web_page_ready(SCREEN_W, SCREEN_H)) return 1;
    snprintf(why, why_size, "not in a web page with a canvas for the screen");
    return 0;
}

// A palette's colours as the canvas's R, G, B, A bytes in little-endian
// memory.
void canvas_colours(const unsigned char (*palette)[3], uint32_t *colours) {
    for (int c = 0; c < COLOURS; ++c)
        colours[c] = 0xFF000000u | (uint32_t)palette[c][2] << 16 | palette[c][1] << 8 | palette[c][0];
}

const unsigned char (*palette_of(const unsigned char *picture))[3] {
    return reinterpret_cast<const unsigned char (*)[3]>(picture);
}

// The picture to the page that takes it, else on the canvas.
void present_web(const Screen *screen) {
    if (!web_takes_pictures()) {
        uint32_t colours[COLOURS];
        canvas_colours(screen->palette, colours);
        for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) rgba[i] = colours[screen->pixels[i]];
        web_put(rgba, SCREEN_W, SCREEN_H);
        return;
    }
    auto *picture = static_cast<unsigned char *>(malloc(PICTURE_BYTES));
    if (!picture) abort();
    memcpy(picture, screen->palette, PALETTE_BYTES);
    memcpy(picture + PALETTE_BYTES, screen->pixels, SCREEN_W * SCREEN_H);
    web_give(picture, PICTURE_BYTES, (const int *)screen->texts, screen->ntexts, sizeof(ScreenText),
             offsetof(ScreenText, text), wait_json(next_key_wait()).c_str());
}

}  // namespace

int web_key(void) {
    while (keys.empty()) {
        char name[32];
        web_next_key(name, sizeof name, wait_json(next_key_wait()).c_str());
        web_key_codes(name, keys);
    }
    return next_key(keys);
}

namespace {

void close_web(void) {}

// The bands of rows that differ between the picture held and the new one,
// each with the columns that differ in it: rows alike between two bands
// are taken into one band when fewer than BAND_GAP, so that a band's
// scaling repeats little of its neighbour's; at most BANDS, the last then
// taking in the rest.
enum { BANDS = 8, BAND_GAP = 16 };

int changed_bands(const unsigned char *was, const unsigned char *now, ScaleRect *bands) {
    int n = 0;
    for (int y = 0; y < SCREEN_H; ++y, was += SCREEN_W, now += SCREEN_W) {
        if (!memcmp(was, now, SCREEN_W)) continue;
        int x0 = 0, x1 = SCREEN_W;
        while (was[x0] == now[x0]) ++x0;
        while (was[x1 - 1] == now[x1 - 1]) --x1;
        if (n && (y - bands[n - 1].y1 < BAND_GAP || n == BANDS)) {
            ScaleRect &b = bands[n - 1];
            b = ScaleRect{std::min(b.x0, x0), b.y0, std::max(b.x1, x1), y + 1};
        } else {
            bands[n++] = ScaleRect{x0, y, x1, y + 1};
        }
    }
    return n;
}

}  // namespace

// The canvas pixels, at w x h, that differ between the picture of `length`
// bytes at `picture` and the one at `held`, a picture's room that the page
// keeps for its canvas: with `whole` 0 those that show what differs, else
// all of them. The picture is then held there; the canvas pixels that
// differ go to boxes, at most 8, each as x0, y0, x1, y1, for web_view_box
// to scale. Returns the number of boxes, or -1, writing nothing, for a
// length that is not a picture's.
extern "C" EMSCRIPTEN_KEEPALIVE int web_view(const unsigned char *picture, int length, unsigned char *held, int whole, int w,
                                             int h, int *boxes) {
    if (length != PICTURE_BYTES || w <= 0 || h <= 0) return -1;
    ScaleRect parts[BANDS] = {ScaleRect{0, 0, SCREEN_W, SCREEN_H}};
    int n = 1;
    if (!whole && !memcmp(held, picture, PALETTE_BYTES))
        n = changed_bands(held + PALETTE_BYTES, picture + PALETTE_BYTES, parts);
    memcpy(held, picture, PICTURE_BYTES);
    int written = 0;
    for (int i = 0; i < n; ++i) {
        ScaleRect o = rgb_scale_outputs(w, h, parts[i]);
        if (o.x0 >= o.x1 || o.y0 >= o.y1) continue;
        int *box = boxes + 4 * written++;
        box[0] = o.x0, box[1] = o.y0, box[2] = o.x1, box[3] = o.y1;
        if (o.x0 == 0 && o.y0 == 0 && o.x1 == w && o.y1 == h) break;  // reduced: all of it at once
    }
    return written;
}

// The canvas pixels x0 <= x < x1, y0 <= y < y1 of the picture at w x h,
// scaled as the window display scales the screen, into rgba, which holds
// them alone, rows x1 - x0 pixels apart: so that the page's room for them
// need hold no more than a strip of a large canvas. Returns 0, or -1,
// writing nothing, for a length that is not a picture's or a box that is
// not within the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE int web_view_box(const unsigned char *picture, int length, int w, int h, int x0, int y0,
                                                 int x1, int y1, uint32_t *rgba) {
    if (length != PICTURE_BYTES || x0 < 0 || y0 < 0 || x1 > w || y1 > h || x0 >= x1 || y0 >= y1) return -1;
    uint32_t colours[COLOURS];
    canvas_colours(palette_of(picture), colours);
    rgb_scale_box(picture + PALETTE_BYTES, colours, rgba, x1 - x0, w, h, ScaleRect{x0, y0, x1, y1});
    return 0;
}

// The n pictures whose places are at pictures, each of `length` bytes, as a
// looping GIF as --record=FILE.gif writes them, in the first one's palette:
// its bytes in memory of malloc's, their number at size. A picture is the
// palette and the screen's rows, or more rows of the screen's width below
// them (the page's caption), up to twice as many. Returns null for no
// picture or a length that is no picture's.
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t *web_gif(const unsigned char *const *pictures, int n, int length, int *size) {
    int rows = (length - PALETTE_BYTES) / SCREEN_W;
    if (n <= 0 || length != PALETTE_BYTES + rows * SCREEN_W || rows < SCREEN_H || rows > 2 * SCREEN_H) return nullptr;
    std::vector<const unsigned char *> each;
    for (int i = 0; i < n; ++i) each.push_back(pictures[i] + PALETTE_BYTES);
    Bytes animation = gif(each.data(), n, palette_of(pictures[0]), GIF_DELAY, SCREEN_W, rows);
    auto *bytes = static_cast<uint8_t *>(malloc(animation.size()));
    if (!bytes) return nullptr;
    memcpy(bytes, animation.data(), animation.size());
    *size = (int)animation.size();
    return bytes;
}

extern const Display web_display = {"web", open_web, present_web, web_key, close_web, nullptr, nullptr};
