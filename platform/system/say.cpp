// The program's messages on standard error, one line each whatever they quote.
#include "say.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The length of the UTF-8 sequence at s when it encodes a character that a
// terminal shows as itself, else 0: C1 controls, overlong forms, surrogates,
// the line separators and direction controls that would move the text, and
// the characters that show as nothing or as a blank that is not one (a
// byte order mark, zero widths, a soft hyphen, a no-break space), which
// would hide why a line does not read.
int printable_utf8(const unsigned char *s) {
    int n = s[0] >= 0xF0 ? 4 : s[0] >= 0xE0 ? 3 : s[0] >= 0xC2 ? 2 : 0;
    uint32_t c = s[0] & (0x7F >> n);
    for (int i = 1; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80) return 0;  // also stops at the terminating zero
        c = c << 6 | (s[i] & 0x3F);
    }
    const uint32_t least[] = {0, 0, 0xA0, 0x800, 0x10000};
    bool moves = c == 0x2028 || c == 0x2029 || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                 (c >= 0x2066 && c <= 0x2069);
    bool unseen = c == 0xFEFF || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xAD || c == 0xA0;
    if (!n || c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || moves || unseen) return 0;
    return n;
}

}  // namespace

std::string escaped(const std::string &text) {
    std::string line;
    const unsigned char *c = (const unsigned char *)text.c_str(), *end = c + text.size();
    while (c < end) {
        if (*c >= 0x20 && *c < 0x7F) {
            line += (char)*c++;
        } else if (int n = printable_utf8(c)) {
            line.append((const char *)c, n);
            c += n;
        } else if (const char *named = *c == '\n' ? "\\n" : *c == '\t' ? "\\t" : *c == '\r' ? "\\r" : nullptr) {
            line += named;
            ++c;
        } else {
            char hex[5];
            snprintf(hex, sizeof hex, "\\x%02x", *c++);
            line += hex;
        }
    }
    return line;
}

void say(const char *format, ...) {
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    int size = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(size > 0 ? size : 0, '\0');
    vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    fputs(("clipdemo: " + escaped(text) + "\n").c_str(), stderr);
}
