// Fuzzing of the terminal display's input decoder: any bytes, fed in pieces
// with the wait for the rest of a sequence running out between them, give
// only key codes a PC keyboard gave, and the decoder's state stays bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/screen/pc_keys.h"
#include "platform/terminal/terminal_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The first byte is the end-of-file character; a byte 0xff ends a piece.
    if (size == 0) return 0;
    InputDecoder d = input_decoder(data[0]);
    KeyQueue codes;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0xff)
            input_expire(d, codes);
        else
            input_feed(d, data[i], codes);
        if (d.nparams < 0 || d.nparams > KEY_MAX_PARAMS || d.ntext < 0 || d.ntext >= ANSWER_TEXT) abort();
        for (int code : codes)
            if (code != KEY_END && (code < 0 || code > 255)) abort();
        codes.clear();
    }
    input_expire(d, codes);
    if (input_pending(d)) abort();
    return 0;
}
