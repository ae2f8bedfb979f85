// PNG files of an indexed picture through libpng.
#include "png_writer.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <vector>

namespace {

// Where libpng writes, and what went wrong; libpng itself prints nothing.
struct Output {
    PngPut put;
    void *to;
    char *why;
    size_t why_size;
};

void write_data(png_structp png, png_bytep data, size_t n) {
    Output *out = (Output *)png_get_io_ptr(png);
    if (!out->put(out->to, data, n)) png_error(png, "write failed");
}

void flush_data(png_structp) {}

[[noreturn]] void on_error(png_structp png, png_const_charp message) {
    Output *out = (Output *)png_get_error_ptr(png);
    snprintf(out->why, out->why_size, "%s", message);
    png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

}  // namespace

bool write_png(const unsigned char *pixels, int stride, int w, int h, const unsigned char (*palette)[3], int bits,
               PngPut put, void *to, char *why, size_t why_size) {
    Output out = {put, to, why, why_size};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        snprintf(why, why_size, "out of memory");
        return false;
    }
    std::vector<unsigned char> packed(bits == 8 ? 0 : (w + 1) / 2);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, write_data, flush_data);
    png_set_IHDR(png, info, w, h, bits, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colours[COLOURS];
    for (int i = 0; i < COLOURS; ++i) colours[i] = png_color{palette[i][0], palette[i][1], palette[i][2]};
    png_set_PLTE(png, info, colours, COLOURS);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const unsigned char *row = pixels + (size_t)y * stride;
        if (bits == 8) {
            png_write_row(png, row);
            continue;
        }
        for (int x = 0; x < w; x += 2) packed[x / 2] = row[x] << 4 | (x + 1 < w ? row[x + 1] : 0);
        png_write_row(png, packed.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
