#include "record.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <string>
#include <sys/stat.h>

namespace {

// Creates dir and its missing parents.
bool make_dirs(const std::string &dir, std::string &why) {
    for (size_t at = 1; at <= dir.size(); ++at) {
        if (at < dir.size() && dir[at] != '/') continue;
        std::string part = dir.substr(0, at);
        struct stat st;
        if (stat(part.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            why = part + " is not a directory";
            return false;
        }
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
            why = part + ": " + strerror(errno);
            return false;
        }
    }
    return true;
}

// An 8-bit palette PNG: the 16 colours exactly, one byte a pixel.
bool write_png(FILE *f, const Screen *s) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, SCREEN_W, SCREEN_H, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[COLOURS];
    for (int i = 0; i < COLOURS; ++i)
        palette[i] = png_color{s->palette[i][0], s->palette[i][1], s->palette[i][2]};
    png_set_PLTE(png, info, palette, COLOURS);
    png_write_info(png, info);
    for (int y = 0; y < SCREEN_H; ++y) png_write_row(png, s->pixels + y * SCREEN_W);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

int record_screen(const char *dir, int number, const Screen *screen, char *why, size_t why_size) {
    std::string reason;
    if (!make_dirs(dir, reason)) {
        snprintf(why, why_size, "%s", reason.c_str());
        return 0;
    }
    char path[4096];
    snprintf(path, sizeof path, "%s/%04d.png", dir, number);
    FILE *f = fopen(path, "wb");
    if (!f) {
        snprintf(why, why_size, "%s: %s", path, strerror(errno));
        return 0;
    }
    bool written = write_png(f, screen);
    int error = ferror(f) ? errno : 0;
    if (fclose(f) != 0 && !error) error = errno;
    if (!written || error) {
        snprintf(why, why_size, "%s: %s", path, error ? strerror(error) : "the PNG could not be written");
        return 0;
    }
    return 1;
}
