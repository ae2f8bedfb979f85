/*
 * Loads a driver file into a Driver in two stages. load_driver reads the bytes and turns away an
 * empty or oversized file and one with a zero byte; parse then takes the text through a Reader,
 * entry by entry, and stops at the first fault. After the header line the entries may come in any
 * order, but none twice. A failure leaves its reason in why, and *driver may then be half filled.
 */
#include "driver_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics.h"

const char driver_file_name[] = "vga.drv";

namespace {

// Walks the file line by line and keeps the number of the current line.
struct Reader {
    const std::string &text;
    size_t at = 0;
    // Stays at the last line once the text is used up, so the reasons for missing entries name
    // that line.
    int number = 0;

    bool next(std::string &out) {
        if (at >= text.size()) return false;
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        out.assign(text, at, end - at);
        if (!out.empty() && out.back() == '\r') out.pop_back();
        // After a last line without a newline this is size + 1, hence the >= above.
        at = end + 1;
        ++number;
        return true;
    }
    // The next line that is neither blank nor a comment.
    bool entry(std::string &out) {
        while (next(out))
            if (!out.empty() && out[0] != '#') return true;
        return false;
    }
};

bool whole_number(const char *s, long lo, long hi, long *value) {
    // Keeps out what strtol would accept: a sign or leading blanks.
    if (*s < '0' || *s > '9') return false;
    char *end;
    errno = 0;
    long v = strtol(s, &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    *value = v;
    return true;
}

// Reads "X"/"." pixels, most significant bit first.
bool pixels(const std::string &s, size_t count, unsigned *bits) {
    // With a count of 4, "X..X" gives binary 1001, which is 9.
    if (s.size() != count) return false;
    *bits = 0;
    for (char c : s) {
        if (c != 'X' && c != '.') return false;
        *bits = *bits << 1 | (c == 'X');
    }
    return true;
}

int parse(const std::string &text, Driver *d, char *why, size_t why_size) {
    Reader r{text};
    std::string s;
    auto invalid = [&](const char *what) {
        snprintf(why, why_size, "driver file %s, line %d: %s", driver_file_name, r.number, what);
        return GR_DRIVER_INVALID;
    };
    if (!r.entry(s) || s != "clipdemo-driver 1") return invalid("expected \"clipdemo-driver 1\"");

    // Kept apart from *d, where 0 is a valid value, to tell duplicates and gaps.
    bool have_size = false, have_dots = false, have_colour[COLOURS] = {}, have_glyph[256] = {};
    memset(d, 0, sizeof *d);
    while (r.entry(s)) {
        char word[16], rest[64];
        // The length test keeps rest from being cut short. Blanks at the end of a line stay in
        // rest, so a size line with one is refused.
        if (s.size() >= sizeof rest || sscanf(s.c_str(), "%15s %63[^\n]", word, rest) != 2)
            return invalid("expected an entry and its value");
        if (!strcmp(word, "size")) {
            if (have_size) return invalid("size given twice");
            if (strcmp(rest, "640 480")) return invalid("only the size 640 480 is supported");
            have_size = true;
        } else if (!strcmp(word, "colour")) {
            char index[8], hex[8];
            int used = 0;
            long n;
            // The 2 does not count %n. rest[used] is the first character not taken, and anything
            // there, even a blank, is a fault.
            if (sscanf(rest, "%7s %7s%n", index, hex, &used) != 2 || rest[used] ||
                !whole_number(index, 0, COLOURS - 1, &n))
                return invalid("expected \"colour N RRGGBB\" with N from 0 to 15");
            // hex has room for seven characters, so that one digit too many is noticed here.
            if (strlen(hex) != 6 || strspn(hex, "0123456789abcdefABCDEF") != 6)
                return invalid("expected six hexadecimal digits RRGGBB");
            if (have_colour[n]) return invalid("colour given twice");
            unsigned long rgb = strtoul(hex, nullptr, 16);
            d->palette[n][0] = rgb >> 16 & 0xFF;
            d->palette[n][1] = rgb >> 8 & 0xFF;
            d->palette[n][2] = rgb & 0xFF;
            have_colour[n] = true;
        } else if (!strcmp(word, "dots")) {
            unsigned bits;
            if (have_dots) return invalid("dots given twice");
            if (!pixels(rest, 16, &bits)) return invalid("expected 16 pixels of X and .");
            d->dots = bits;
            have_dots = true;
        } else if (!strcmp(word, "glyph")) {
            long code;
            if (!whole_number(rest, 0, 255, &code)) return invalid("expected a character code from 0 to 255");
            if (have_glyph[code]) return invalid("glyph given twice");
            // Rows come from next, not entry: a blank line or a comment inside a glyph is taken as
            // a row and refused.
            for (int row = 0; row < GLYPH_SIZE; ++row) {
                unsigned bits;
                if (!r.next(s)) return invalid("file ends inside a glyph");
                if (!pixels(s, GLYPH_SIZE, &bits)) return invalid("expected a glyph row of 8 pixels of X and .");
                d->glyphs[code][row] = bits;
            }
            have_glyph[code] = true;
        } else {
            return invalid("unknown entry");
        }
    }
    if (!have_size) return invalid("no size");
    if (!have_dots) return invalid("no dots");
    for (int n = 0; n < COLOURS; ++n)
        if (!have_colour[n]) return invalid("a colour of 0 to 15 is missing");
    // Other codes may be left out: the memset has made their glyphs blank.
    for (int c = 32; c <= 126; ++c)
        if (!have_glyph[c]) return invalid("a glyph of 32 to 126 is missing");
    return GR_OK;
}

}  // namespace

int load_driver(const char *path, Driver *driver, char *why, size_t why_size) {
    FILE *f = fopen(path, "rb");
    if (!f) {
        int missing = errno == ENOENT;
        snprintf(why, why_size, "driver file %s %s", path,
                 missing ? "is missing from the directory it is looked for in" : strerror(errno));
        return missing ? GR_DRIVER_MISSING : GR_DRIVER_UNREADABLE;
    }
    // One byte above the limit: a file of 65536 bytes passes, a longer one fills all 65537 and is
    // seen to be too large.
    std::string text(DRIVER_MAX_BYTES + 1, '\0');
    size_t n = fread(text.data(), 1, text.size(), f);
    int failed = ferror(f);
    // Saved before fclose, which may change errno.
    int error = errno;
    fclose(f);
    if (failed) {
        snprintf(why, why_size, "driver file %s cannot be read: %s", path, strerror(error));
        return GR_DRIVER_UNREADABLE;
    }
    // Cuts off the unread padding, whose zeros would fail the text check below.
    text.resize(n);
    const char *fault = n == 0                   ? "is empty"
                        : n > DRIVER_MAX_BYTES   ? "is larger than 65536 bytes"
                        : text.find('\0') != std::string::npos ? "is not a text file"
                                                 : nullptr;
    if (fault) {
        snprintf(why, why_size, "driver file %s %s", path, fault);
        return GR_DRIVER_INVALID;
    }
    return parse(text, driver, why, why_size);
}
