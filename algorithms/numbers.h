// A number as --trace and --explain write it, %.9g, enough to read every
// single-precision value back exactly; a long double of the textbook's
// reference the same way.
#pragma once

#include <cstdio>
#include <string>

namespace clipdemo {

inline std::string number_text(float v) {
    char s[32];
    snprintf(s, sizeof s, "%.9g", v);
    return s;
}

inline std::string number_text(long double v) {
    char s[40];
    snprintf(s, sizeof s, "%.9Lg", v);
    return s;
}

}  // namespace clipdemo
