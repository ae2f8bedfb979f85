// The screen reduced without losing a line.
#include "reduce.h"

#include <algorithm>

#include "display.h"

// Counts the whole screen once to find the background, then counts each output pixel's own block
// and takes the most frequent other colour; of equal counts the lowest index wins.
void reduce_screen(const unsigned char *pixels, int w, int h, unsigned char *out, int pitch) {
    int total[COLOURS] = {};
    for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) ++total[pixels[i]];
    int background = (int)(std::max_element(total, total + COLOURS) - total);
    for (int oy = 0; oy < h; ++oy, out += pitch) {
        // Keeps the block one row high where h exceeds SCREEN_H and the division gives an empty
        // range.
        int y0 = oy * SCREEN_H / h, y1 = std::max(y0 + 1, (oy + 1) * SCREEN_H / h);
        for (int ox = 0; ox < w; ++ox) {
            int x0 = ox * SCREEN_W / w, x1 = std::max(x0 + 1, (ox + 1) * SCREEN_W / w);
            int count[COLOURS] = {};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) ++count[pixels[y * SCREEN_W + x]];
            count[background] = 0;
            int c = (int)(std::max_element(count, count + COLOURS) - count);
            out[ox] = count[c] ? c : background;
        }
    }
}
