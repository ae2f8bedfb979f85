// PNG files of a 16-colour picture: its rows of 4-bit pixels, compressed by
// zlib, in the chunks of the format.
#include "png_writer.h"

#include <cstdint>
#include <cstdio>
#include <vector>
#include <zlib.h>

namespace {

using Bytes = std::vector<unsigned char>;

void put32(Bytes &out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(v >> shift & 255);
}

// A chunk: its length, its type and data, and their CRC.
void chunk(Bytes &out, const char type[4], const unsigned char *data, size_t n) {
    put32(out, (uint32_t)n);
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + n);
    put32(out, (uint32_t)crc32(0, out.data() + start, (uInt)(n + 4)));
}

// The rows, each its filter (none) and its pixels two a byte, the first in
// the high half, compressed. For the smallest, deflate searches a match at
// most 1024 strings back, and less once it has one of 8 bytes: about a
// seventh larger than zlib at its most thorough on the recording's
// pictures, in about a quarter of its time. The flat regions fill the
// chains: the row above lies some 300 strings back, two rows up 600, so a
// shorter search loses those matches, and a longer one costs more time.
bool compress(Bytes &out, const unsigned char *pixels, int stride, int w, int h, PngEffort effort, char *why,
              size_t why_size) {
    z_stream z = {};
    bool smallest = effort == PngEffort::SMALLEST;
    if (deflateInit(&z, smallest ? Z_BEST_COMPRESSION : Z_DEFAULT_COMPRESSION) != Z_OK ||
        (smallest && deflateTune(&z, 8, 16, 258, 1024) != Z_OK)) {
        snprintf(why, why_size, "%s", z.msg ? z.msg : "out of memory");
        deflateEnd(&z);
        return false;
    }
    size_t row_bytes = 1 + (size_t)(w + 1) / 2;
    Bytes row(row_bytes);
    out.resize(deflateBound(&z, (uLong)(row_bytes * h)));
    z.next_out = out.data();
    z.avail_out = (uInt)out.size();
    int status = Z_OK;
    for (int y = 0; y < h && status == Z_OK; ++y) {
        const unsigned char *from = pixels + (size_t)y * stride;
        for (int i = 0; i < w / 2; ++i)
            row[1 + i] = (from[2 * i] & (COLOURS - 1)) << 4 | (from[2 * i + 1] & (COLOURS - 1));
        if (w % 2) row[row_bytes - 1] = (from[w - 1] & (COLOURS - 1)) << 4;
        z.next_in = row.data();
        z.avail_in = (uInt)row_bytes;
        status = deflate(&z, y + 1 < h ? Z_NO_FLUSH : Z_FINISH);
    }
    bool done = status == Z_STREAM_END;
    if (!done) snprintf(why, why_size, "%s", z.msg ? z.msg : "the pixels could not be compressed");
    out.resize(z.total_out);
    deflateEnd(&z);
    return done;
}

}  // namespace

bool write_png(const unsigned char *pixels, int stride, int w, int h, const unsigned char (*palette)[3],
               PngEffort effort, PngPut put, void *to, char *why, size_t why_size) {
    Bytes idat;
    if (!compress(idat, pixels, stride, w, h, effort, why, why_size)) return false;
    Bytes out = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    Bytes header;
    put32(header, w);
    put32(header, h);
    header.insert(header.end(), {4, 3, 0, 0, 0});  // 4 bits a pixel, palette indices; deflate, no filter, no interlace
    chunk(out, "IHDR", header.data(), header.size());
    chunk(out, "PLTE", &palette[0][0], COLOURS * 3);
    chunk(out, "IDAT", idat.data(), idat.size());
    chunk(out, "IEND", nullptr, 0);
    if (put(to, out.data(), out.size())) return true;
    snprintf(why, why_size, "write failed");
    return false;
}
