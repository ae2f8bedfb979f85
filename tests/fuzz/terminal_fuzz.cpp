// Fuzzing of the terminal display's path from what a terminal says to what
// is sent to it: any answers, sizes and environment give a mode, a layout
// inside the terminal and frames that are whole synchronized updates, the
// second one at another size and with a changed screen as well.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/screen/screen.h"
#include "platform/terminal/terminal_frame.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_layout.h"
#include "platform/terminal/terminal_mode.h"

namespace {

const unsigned char vga[COLOURS][3] = {
    {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};

// Reads the input from the front; zeros once it is used up.
struct Input {
    const uint8_t *data;
    size_t size;
    int byte() { return size ? (--size, *data++) : 0; }
    int word() { return byte() << 8 | byte(); }
};

TerminalFrame frame;
unsigned char pixels[SCREEN_W * SCREEN_H];

// A screen of white with a few rectangles and texts the input gives.
Screen screen_of(Input &in, ScreenText *texts, int &ntexts) {
    memset(pixels, 15, sizeof pixels);
    for (int n = in.byte() % 8; n > 0; --n) {
        int x = in.word() % SCREEN_W, y = in.word() % SCREEN_H, w = in.byte() + 1, h = in.byte() + 1, c = in.byte() % COLOURS;
        for (int v = y; v < y + h && v < SCREEN_H; ++v)
            for (int u = x; u < x + w && u < SCREEN_W; ++u) pixels[v * SCREEN_W + u] = c;
    }
    ntexts = in.byte() % 3;
    for (int i = 0; i < ntexts; ++i) {
        ScreenText &t = texts[i];
        t.x = in.word() % SCREEN_W, t.y = in.word() % SCREEN_H, t.colour = in.byte() % COLOURS;
        int len = in.byte() % sizeof t.text;
        for (int k = 0; k < len; ++k) t.text[k] = (char)(in.byte() | 1);
        t.text[len] = 0;
    }
    return Screen{pixels, vga, texts, ntexts};
}

// Up to 256 x 96 cells of up to 31 x 63 pixels, or of a size not said: the
// largest pictures, which the cap holds, take the longest.
TerminalSize size_of(Input &in) {
    int cols = 1 + in.byte() % 256, rows = 1 + in.byte() % 96;
    return TerminalSize{cols, rows, cols * (in.byte() % 32), rows * (in.byte() % 64)};
}

void check_frame(const std::string &out, const Layout &l) {
    const char begin[] = "\033[?2026h", end[] = "\033[?2026l";
    if (out.compare(0, strlen(begin), begin) != 0) abort();
    if (out.size() < strlen(end) || out.compare(out.size() - strlen(end), strlen(end), end) != 0) abort();
    if (l.height && (l.left < 0 || l.top < 1 || l.left + l.width > l.cols || l.message_row >= l.rows)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input in = {data, size};
    TerminalFacts facts = {};
    facts.size = size_of(in);
    int flags = in.word();
    facts.colorterm = flags & 1 ? "truecolor" : flags & 2 ? "24bit" : nullptr;
    facts.in_terminfo = flags & 4;
    facts.terminfo_colours = (flags & 8 ? 1 << (in.byte() % 26) : -1);
    facts.known = {flags >> 4 & 3, (flags >> 6 & 3) % 3};  // any graphics; 24-bit, 256 or 16 colours
    facts.utf8 = flags & 1024;
    TerminalChoice choice = {in.byte() % 5 - 1, in.byte() % 5 - 1};
    // The answers: the bytes up to a 0xff, as the terminal sends them.
    InputDecoder decoder = input_decoder(4);
    KeyQueue keys;
    while (in.size && *in.data != 0xff) input_feed(decoder, (unsigned char)in.byte(), keys);
    in.byte();
    input_expire(decoder, keys);
    facts.answers = decoder.answers;

    TerminalMode mode = terminal_mode(facts, choice);
    if (mode.graphics < SYMBOLS || mode.graphics > ITERM2 || mode.colours < TRUECOLOR || mode.colours > MONO) abort();
    frame_start(frame, mode);
    ScreenText texts[2][3];
    int ntexts;
    Screen first = screen_of(in, texts[0], ntexts);
    frame_screen(frame, &first);
    Layout l = terminal_layout(facts.size, mode);
    check_frame(frame_update(frame, l), l);
    // Again: a changed screen, and a resize or not.
    Screen second = screen_of(in, texts[1], ntexts);
    frame_screen(frame, &second);
    if (in.byte() & 1) l = terminal_layout(size_of(in), mode);
    check_frame(frame_update(frame, l), l);
    return 0;
}
