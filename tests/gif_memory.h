// A GIF in memory read by giflib: the input function DGifOpen takes, over
// bytes that the reader's UserData points to.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

struct GifMemory {
    const unsigned char *data;
    size_t size, at;
};

inline int read_gif_memory(GifFileType *gif, GifByteType *to, int n) {
    GifMemory *m = (GifMemory *)gif->UserData;
    size_t k = std::min((size_t)n, m->size - m->at);
    memcpy(to, m->data + m->at, k);
    m->at += k;
    return (int)k;
}
