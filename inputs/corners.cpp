// The corners of --polygon and of the named cases.
#include "corners.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace clipdemo {

namespace {

// 0 when s to end is a decimal number from 0 to max, stored into *v; else
// why it is refused. The range is judged on the digits, so that no rounding
// lets 479.00001 or -0.001 in.
const char *Coordinate(const char *s, const char *end, int max, float *v) {
    const char *c = s;
    int minus = 0, digits = 0, point = 0, fraction = 0;
    long whole = 0;
    if (c < end && (*c == '+' || *c == '-')) minus = *c++ == '-';
    for (; c < end; ++c) {
        if (*c == '.' && !point) {
            point = 1;
        } else if (isdigit((unsigned char)*c)) {
            ++digits;
            if (point)
                fraction |= *c != '0';
            else if (whole <= max)
                whole = whole * 10 + (*c - '0');
        } else {
            return "is not a decimal number";
        }
    }
    if (!digits) return "is not a decimal number";
    if (minus ? whole || fraction : whole > max || (whole == max && fraction)) {
        static char why[32];
        snprintf(why, sizeof why, "lies outside 0 to %d", max);
        return why;
    }
    *v = minus ? 0 : strtof(s, nullptr);  // strtof stops at end, where no digit follows
    return nullptr;
}

}  // namespace

int read_corners(const char *s, int most, int max_x, int max_y, std::vector<Point> &corners, char *why,
                 size_t why_size) {
    const char *blanks = " \t\n\r\v\f";
    corners.clear();
    for (int n = 0;; ++n) {
        s += strspn(s, blanks);
        if (!*s) return 1;
        const char *end = s + strcspn(s, blanks);
        int len = (int)(end - s);
        const char *comma = (const char *)memchr(s, ',', len);
        const char *part = "", *bad = nullptr;
        Point p = {0, 0};
        if (n == most) {
            static char more[40];
            snprintf(more, sizeof more, "more than %d corners", most);
            bad = more;
        } else if (!comma) {
            bad = "not of the form x,y";
        } else if ((bad = Coordinate(s, comma, max_x, &p.x))) {
            part = "x ";
        } else if ((bad = Coordinate(comma + 1, end, max_y, &p.y))) {
            part = "y ";
        }
        if (bad) {
            // A corner of a page's length is shown by its start.
            snprintf(why, why_size, "corner %d \"%.*s%s\": %s%s", n + 1, len > 64 ? 60 : len, s, len > 64 ? "..." : "",
                     part, bad);
            return 0;
        }
        corners.push_back(p);
        s = end;
    }
}

}  // namespace clipdemo
