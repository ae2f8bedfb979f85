// The screen on a <canvas> of a web page, keys from the page. The page hands
// the display, through the Emscripten module object, its canvas (`canvas`)
// and a function that resolves to the name of the next key pressed
// (`nextKey`, names as KeyboardEvent.key gives them); it may also take each
// picture shown (`onPresent`, an ImageData).
#include <cstdint>
#include <cstdio>

#include <emscripten.h>

#include "display.h"
#include "pc_keys.h"
#include "web_keys.h"

EM_JS(int, web_page_ready, (int w, int h), {
    const canvas = Module['canvas'];
    if (typeof HTMLCanvasElement === 'undefined' || !(canvas instanceof HTMLCanvasElement) ||
        typeof Module['nextKey'] !== 'function')
        return 0;
    canvas.width = w;
    canvas.height = h;
    return 1;
});

EM_JS(void, web_show, (const uint32_t *rgba, int w, int h), {
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4).slice(), w, h);
    Module['canvas'].getContext('2d').putImageData(image, 0, 0);
    if (Module['onPresent']) Module['onPresent'](image);
});

// Waits for the page's next key without holding the browser: the program's
// stack is put aside (Asyncify) until the promise resolves.
EM_ASYNC_JS(void, web_next_key, (char *name, int size), {
    stringToUTF8(String(await Module['nextKey']()), name, size);
});

namespace {

uint32_t rgba[SCREEN_W * SCREEN_H];  // the screen as the canvas takes it: R, G, B, A bytes
HeldCodes held;                      // of the latest key

int open_web(char *why, size_t why_size) {
    held.hold(0);
    if (web_page_ready(SCREEN_W, SCREEN_H)) return 1;
    snprintf(why, why_size, "not in a web page with a canvas for the screen");
    return 0;
}

void present_web(const Screen *screen) {
    for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) {
        const unsigned char *c = screen->palette[screen->pixels[i]];
        rgba[i] = 0xFF000000u | (uint32_t)c[2] << 16 | c[1] << 8 | c[0];  // little-endian memory
    }
    web_show(rgba, SCREEN_W, SCREEN_H);
}

int key_web(void) {
    while (held.empty()) {
        char name[32];
        web_next_key(name, sizeof name);
        held.hold(web_key_codes(name, held.codes));
    }
    return held.next();
}

void close_web(void) {}

}  // namespace

extern const Display web_display = {"web", open_web, present_web, key_web, close_web, nullptr, nullptr};
