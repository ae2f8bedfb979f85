// Fuzzes the reader of --polygon's corners with arbitrary text: it must never
// crash, and what it takes must be what the text says.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <vector>

#include "inputs/corners.h"

using namespace clipdemo;

namespace {

void check(bool ok, const char *what, const std::string &text) {
    if (ok) return;
    fprintf(stderr, "%s for \"%s\"\n", what, text.c_str());
    abort();
}

// The blank-separated words of s.
int words(const char *s) {
    const char *blanks = " \t\n\r\v\f";
    int n = 0;
    for (s += strspn(s, blanks); *s; s += strspn(s, blanks), ++n) s += strcspn(s, blanks);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text((const char *)data, size);
    text = text.c_str();  // an argument ends at its first zero byte
    char why[200] = "";
    std::vector<Point> taken, again_taken;
    if (!read_corners(text.c_str(), Capacity - 1, 639, 479, taken, why, sizeof why)) {
        check(why[0] != '\0' && strlen(why) < sizeof why, "a refusal without a reason", text);
        return 0;
    }
    int n = (int)taken.size();
    check(n == words(text.c_str()) && n <= Capacity - 1, "a corner count that is not the word count", text);
    std::string again;
    for (int i = 0; i < n; ++i) {
        Point p = taken[i];
        check(std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.x <= 639 && p.y >= 0 && p.y <= 479,
              "a corner off the screen", text);
        char corner[128];
        snprintf(corner, sizeof corner, "%.50f,%.50f ", p.x, p.y);
        again += corner;
    }
    // The corners printed with enough decimals read back to the same ones.
    check(read_corners(again.c_str(), Capacity - 1, 639, 479, again_taken, why, sizeof why) &&
              (int)again_taken.size() == n,
          "the printed corners are refused", again);
    for (int i = 0; i < n; ++i)
        check(again_taken[i].x == taken[i].x && again_taken[i].y == taken[i].y, "the printed corners read back otherwise",
              again);
    return 0;
}
