// The page that --serve serves: the one file that web/build makes.
#pragma once

#include <cstddef>
#include <string>

namespace clipdemo {

// Reads the page: the file given (--serve-page), else the first there of
// the page built beside the program in a build tree (web/clipdemo.html, as
// web/build DIR writes it into DIR) and the one installed in its data
// directory (../share/clipdemo/clipdemo.html), both from the program's own
// path. Returns false with why in why, the places looked in named.
bool read_page(const char *given, std::string &page, char *why, size_t why_size);

}  // namespace clipdemo
