// Drawing calls with any coordinates, colours and styles: each input is a
// list of calls of 9 bytes, an operation, four 16-bit coordinates. Nothing
// may be written outside the framebuffer, every pixel stays a palette index,
// and the ends of a solid line and the corners of a bar are drawn.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "tests/memory_display.h"
#include "platform/screen/graphics.h"

namespace {

bool on_screen(int x, int y) { return x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H; }

void expect(bool holds) {
    if (!holds) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static bool open = [] {
        platform_use(&memory_display);
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, CLIPDEMO_SOURCE_DIR "/data");
        return graphresult() == GR_OK;
    }();
    if (!open) abort();
    for (; size >= 9; data += 9, size -= 9) {
        int16_t v[4];
        memcpy(v, data + 1, sizeof v);
        int op = data[0] & 7, colour = data[0] >> 4;
        bool dotted = data[0] & 8;
        setcolor(colour);
        setfillstyle(SOLID_FILL, colour);
        setlinestyle(dotted ? DOTTED_LINE : SOLID_LINE, 0, NORM_WIDTH);
        switch (op) {
        case 0:
        case 1:
            line(v[0], v[1], v[2], v[3]);
            if (!dotted)
                for (int end = 0; end < 4; end += 2)
                    if (on_screen(v[end], v[end + 1])) expect(getpixel(v[end], v[end + 1]) == colour);
            break;
        case 2:
            rectangle(v[0], v[1], v[2], v[3]);
            break;
        case 3:
            bar(v[0], v[1], v[2], v[3]);
            for (int x : {v[0], v[2]})
                for (int y : {v[1], v[3]})
                    if (on_screen(x, y)) expect(getpixel(x, y) == colour);
            break;
        default: {
            // A text from the remaining bytes, at most 32 of them.
            char text[33] = {};
            size_t n = size - 9 < 32 ? size - 9 : 32;
            memcpy(text, data + 9, n);
            outtextxy(v[0], v[1], text);
            break;
        }
        }
    }
    for (int y = 0; y < SCREEN_H; y += 7)
        for (int x = 0; x < SCREEN_W; x += 5) expect(getpixel(x, y) >= 0 && getpixel(x, y) < COLOURS);
    return 0;
}
