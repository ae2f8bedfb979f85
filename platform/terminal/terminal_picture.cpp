// The terminal display's picture: the sixel, PNG and quadrant forms of an
// indexed picture.
#include "terminal_picture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "../pictures/png_writer.h"

namespace {

// The buffer holds a 32-bit int with its sign, and snprintf's return value is the length appended,
// so the terminating null stays out.
void append_number(std::string &out, int n) {
    char digits[16];
    out.append(digits, snprintf(digits, sizeof digits, "%d", n));
}

// A run of n equal sixel characters.
void append_run(std::string &out, char sixel, int n) {
    // A repeat costs at least three bytes, so it pays only from four on: "!4~" against "~~~~".
    if (n > 3) {
        out += '!';
        append_number(out, n);
        out += sixel;
    } else {
        out.append(n, sixel);
    }
}

}  // namespace

// Every pixel must be below COLOURS: the value is used unchecked as a shift count and as an index
// into the bit planes.
void append_sixel(std::string &out, const unsigned char *pixels, int stride, int w, int h,
                 const unsigned char (*palette)[3]) {
    unsigned used = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) used |= 1u << pixels[(size_t)y * stride + x];
    // Pixels left unset stay as they are (P2 = 1); square pixels, the size given.
    out += "\033P0;1;0q\"1;1;";
    append_number(out, w);
    out += ';';
    append_number(out, h);
    for (int c = 0; c < COLOURS; ++c) {
        if (!(used >> c & 1)) continue;
        out += '#';
        append_number(out, c);
        out += ";2";
        for (int k = 0; k < 3; ++k) {
            out += ';';
            // Scales 0..255 to 0..100, rounded to nearest: 170 gives 17127 / 255 = 67.
            append_number(out, (palette[c][k] * 100 + 127) / 255);
        }
    }
    // Each band of six rows: for each colour in it, the columns where it is,
    // a bit a row, as runs of characters.
    std::vector<unsigned char> bits((size_t)COLOURS * w, 0);
    for (int top = 0; top < h; top += 6) {
        unsigned present = 0;
        for (int r = 0; r < 6 && top + r < h; ++r) {
            const unsigned char *row = pixels + (size_t)(top + r) * stride;
            for (int x = 0; x < w; ++x) {
                // Each colour has its own plane of w bytes, with the band's top row in bit 0. A
                // colour in rows 0 and 2 of a column gives 1 + 4 = 5, sent as 63 + 5 = 'D'.
                bits[(size_t)row[x] * w + x] |= 1 << r;
                present |= 1u << row[x];
            }
        }
        bool first = true;
        for (int c = 0; c < COLOURS; ++c) {
            if (!(present >> c & 1)) continue;
            // '$' goes back to the band's left edge, so each further colour is laid over the same
            // six rows.
            out += first ? "#" : "$#";
            first = false;
            append_number(out, c);
            unsigned char *b = &bits[(size_t)c * w];
            // Empty columns at the end are dropped, but those before a set one must be sent, as
            // '?', to keep the position.
            int end = w;
            while (end > 0 && !b[end - 1]) --end;
            for (int x = 0; x < end;) {
                int run = 1;
                while (x + run < end && b[x + run] == b[x]) ++run;
                append_run(out, (char)(63 + b[x]), run);
                x += run;
            }
            // Only planes written in this band are cleared, after their runs are out; the next
            // band ORs into them and needs them zero.
            memset(b, 0, w);
        }
        // '-' moves down a band, so none follows the last: h = 12 gets just one.
        if (top + 6 < h) out += '-';
    }
    out += "\033\\";
}

namespace {

bool append_to(void *to, const unsigned char *data, size_t n) {
    static_cast<std::string *>(to)->append((const char *)data, n);
    return true;
}

}  // namespace

void append_png(std::string &out, const unsigned char *pixels, int stride, int w, int h,
               const unsigned char (*palette)[3]) {
    // What out held before the call survives a failure.
    size_t start = out.size();
    char why[200];
    if (!write_png(pixels, stride, w, h, palette, append_to, &out, why, sizeof why))
        out.resize(start);  // no image rather than half of one
}

// A last group of one or two bytes is padded with '=': the single byte 77 gives "TQ==". Data
// encoded over several calls therefore joins up only if every piece but the last is a multiple of
// three bytes.
void append_base64(std::string &out, const unsigned char *data, size_t n) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < n; i += 3) {
        unsigned v = data[i] << 16 | (i + 1 < n ? data[i + 1] << 8 : 0) | (i + 2 < n ? data[i + 2] : 0);
        out += digits[v >> 18];
        out += digits[v >> 12 & 63];
        out += i + 1 < n ? digits[v >> 6 & 63] : '=';
        out += i + 2 < n ? digits[v & 63] : '=';
    }
}

void symbol_cells(const unsigned char *blocks, int cols, int rows, int background, SymbolCell *cells) {
    int w = 2 * cols;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col) {
            const unsigned char *b = blocks + (size_t)2 * r * w + 2 * col;
            const unsigned char q[4] = {b[0], b[1], b[w], b[w + 1]};
            SymbolCell &cell = cells[(size_t)r * cols + col];
            // How many of the four blocks share each block's colour, itself included.
            int n[4] = {};
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) n[i] += q[i] == q[j];
            int bg = -1;
            for (int i = 0; i < 4; ++i)
                if (q[i] == background) bg = background;
            if (bg < 0) {
                int commonest = 0;
                // Strictly greater, so the earlier block wins a tie.
                for (int i = 1; i < 4; ++i)
                    if (n[i] > n[commonest]) commonest = i;
                bg = q[commonest];
            }
            // With blocks 1, 1, 2, 3 and background 0, bg is 1 and fg is block 2, the first of the
            // tied others. The mask is 4 + 8 = 12, so the block of colour 3 is drawn in colour 2.
            int fg = -1;  // which block has it
            for (int i = 0; i < 4; ++i)
                if (q[i] != bg && (fg < 0 || n[i] > n[fg])) fg = i;
            if (fg < 0) {
                cell = SymbolCell{0, (unsigned char)bg, (unsigned char)bg};
                continue;
            }
            unsigned char mask = 0;
            for (int i = 0; i < 4; ++i)
                if (q[i] != bg) mask |= 1 << i;
            cell = SymbolCell{mask, q[fg], (unsigned char)bg};
        }
}

const char *const quadrants[16] = {
    " ",            "\xe2\x96\x98", "\xe2\x96\x9d", "\xe2\x96\x80", "\xe2\x96\x96", "\xe2\x96\x8c",
    "\xe2\x96\x9e", "\xe2\x96\x9b", "\xe2\x96\x97", "\xe2\x96\x9a", "\xe2\x96\x90", "\xe2\x96\x9c",
    "\xe2\x96\x84", "\xe2\x96\x99", "\xe2\x96\x9f", "\xe2\x96\x88",
};

// Indexed by mask like quadrants: 12, both bottom blocks, gives '_'.
const char ascii_quadrants[16] = {' ', '`', '\'', '"', ',', '[', '/', 'F', '.', '\\', ']', '7', '_', 'L', 'J', '#'};
