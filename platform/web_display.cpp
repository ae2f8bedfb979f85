// The screen on a <canvas> of a web page, keys from the page. The page hands
// the display, through the Emscripten module object, its canvas (`canvas`)
// and a function that resolves to the name of the next key pressed
// (`nextKey`, names as KeyboardEvent.key gives them); it may also take each
// picture shown (`onPresent`: an ImageData, the screen's palette indices and
// its texts, each as {x, y, text}).
// The page shows a picture at any size with the window display's scaling:
// it puts the indices at web_view_source() and takes web_view(w, h). It
// saves pictures as an animated GIF with the recording's encoder: it puts
// them at web_gif_source(n) and takes web_gif(n), web_gif_size() bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <emscripten.h>

#include "display.h"
#include "gif.h"
#include "pc_keys.h"
#include "web_keys.h"
#include "rgb_scale.h"

EM_JS(int, web_page_ready, (int w, int h), {
    const canvas = Module['canvas'];
    if (typeof HTMLCanvasElement === 'undefined' || !(canvas instanceof HTMLCanvasElement) ||
        typeof Module['nextKey'] !== 'function')
        return 0;
    canvas.width = w;
    canvas.height = h;
    return 1;
});

EM_JS(void, web_show, (const uint32_t *rgba, const unsigned char *pixels, int w, int h, const int *texts, int ntexts,
                       int size, int at_text), {
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4).slice(), w, h);
    Module['canvas'].getContext('2d').putImageData(image, 0, 0);
    if (!Module['onPresent']) return;
    const said = [];
    for (let i = 0; i < ntexts; ++i) {
        const t = texts + i * size;
        said.push({x: HEAP32[t >> 2], y: HEAP32[(t >> 2) + 1], text: UTF8ToString(t + at_text)});
    }
    Module['onPresent'](image, HEAPU8.slice(pixels, pixels + w * h), said);
});

// Waits for the page's next key without holding the browser: the program's
// stack is put aside (Asyncify) until the promise resolves.
EM_ASYNC_JS(void, web_next_key, (char *name, int size), {
    stringToUTF8(String(await Module['nextKey']()), name, size);
});

namespace {

uint32_t rgba[SCREEN_W * SCREEN_H];  // the screen as the canvas takes it: R, G, B, A bytes
KeyQueue keys;                       // of the latest key
unsigned char palette[COLOURS][3];   // the screen's, as last shown
unsigned char source[SCREEN_W * SCREEN_H];  // the picture the page wants scaled
std::vector<uint32_t> view;          // that picture scaled, R, G, B, A bytes
std::vector<unsigned char> pictures;  // the pictures the page wants as a GIF
Bytes animation;                      // that GIF

int open_web(char *why, size_t why_size) {
    keys.clear();
    if (web_page_ready(SCREEN_W, SCREEN_H)) return 1;
    snprintf(why, why_size, "not in a web page with a canvas for the screen");
    return 0;
}

// 0x00RRGGBB as the canvas's R, G, B, A bytes in little-endian memory.
uint32_t canvas_colour(uint32_t rgb) {
    return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

void present_web(const Screen *screen) {
    memcpy(palette, screen->palette, sizeof palette);
    for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) {
        const unsigned char *c = screen->palette[screen->pixels[i]];
        rgba[i] = canvas_colour((uint32_t)c[0] << 16 | c[1] << 8 | c[2]);
    }
    web_show(rgba, screen->pixels, SCREEN_W, SCREEN_H, (const int *)screen->texts, screen->ntexts, sizeof(ScreenText),
             offsetof(ScreenText, text));
}

int key_web(void) {
    while (keys.empty()) {
        char name[32];
        web_next_key(name, sizeof name);
        web_key_codes(name, keys);
    }
    return next_key(keys);
}

void close_web(void) {}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE unsigned char *web_view_source(void) { return source; }

// The picture at web_view_source() as w x h canvas pixels, scaled as the
// window display scales the screen.
extern "C" EMSCRIPTEN_KEEPALIVE const uint32_t *web_view(int w, int h) {
    view.resize((size_t)w * h);
    rgb_scale(source, palette, view.data(), w, w, h);
    for (uint32_t &p : view) p = canvas_colour(p);
    return view.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE unsigned char *web_gif_source(int n) {
    pictures.resize((size_t)n * SCREEN_W * SCREEN_H);
    return pictures.data();
}

// The n pictures at web_gif_source(n) as a looping GIF, a second each, as
// --record=FILE.gif writes them.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t *web_gif(int n) {
    std::vector<const unsigned char *> each;
    for (int i = 0; i < n; ++i) each.push_back(pictures.data() + (size_t)i * SCREEN_W * SCREEN_H);
    animation = gif(each.data(), n, palette, 100);
    return animation.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE int web_gif_size(void) { return (int)animation.size(); }

extern const Display web_display = {"web", open_web, present_web, key_web, close_web, nullptr, nullptr};
