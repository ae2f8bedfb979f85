// Deflate on any bytes with any row: what it makes, read back by zlib's
// inflate, is one whole zlib stream of exactly those bytes.
//
// The input: the first two bytes the row (0 to 65535), the third how many
// times the rest comes over (1 to 16), so that matches reach to the end of
// the window and beyond it; then the bytes.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/pictures/deflate.h"

namespace {

void check(bool holds, const char *what) {
    if (holds) return;
    fprintf(stderr, "%s\n", what);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 3) return 0;
    size_t row = data[0] | data[1] << 8;
    int times = 1 + data[2] % 16;
    std::vector<unsigned char> bytes;
    for (int i = 0; i < times; ++i) bytes.insert(bytes.end(), data + 3, data + size);
    std::vector<unsigned char> stream;
    deflate_rows(stream, bytes.data(), bytes.size(), row);

    std::vector<unsigned char> back(bytes.size() + 1);  // room for a byte too many
    z_stream z = {};
    check(inflateInit(&z) == Z_OK, "inflate cannot start");
    z.next_in = stream.data();
    z.avail_in = (uInt)stream.size();
    z.next_out = back.data();
    z.avail_out = (uInt)back.size();
    check(inflate(&z, Z_FINISH) == Z_STREAM_END, "not a whole zlib stream");
    check(z.avail_in == 0, "bytes after the stream");
    back.resize(z.total_out);
    check(back == bytes, "not the bytes given");
    inflateEnd(&z);
    return 0;
}
