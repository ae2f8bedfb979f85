// The corners of a line of a student's answer.
#include "answer_corners.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace clipdemo {

// Splits the line at blanks and reads each word twice, as long double and straight to float, since
// rounding in two steps can give another float; corners before a bad word stay appended.
std::string read_answer_corners(const std::string &text, std::vector<AnswerCorner> &corners) {
    const char *blanks = " \t\r";
    for (size_t at = text.find_first_not_of(blanks); at != std::string::npos; at = text.find_first_not_of(blanks, at)) {
        size_t end = std::min(text.find_first_of(blanks, at), text.size());
        AnswerCorner c = {text.substr(at, end - at), 0, 0, {}};
        const char *s = c.text.c_str(), *comma = strchr(s, ',');
        char *x_end = nullptr, *y_end = nullptr;
        if (comma) {
            c.x = strtold(s, &x_end);
            c.y = strtold(comma + 1, &y_end);
        }
        // For ",5" strtold reads nothing and stops at the comma, so only the last test refuses it.
        if (!comma || x_end != comma || y_end == comma + 1 || *y_end || comma == s) return c.text;
        c.single = {strtof(s, nullptr), strtof(comma + 1, nullptr)};
        corners.push_back(c);
        at = end;
    }
    return "";
}

}  // namespace clipdemo
