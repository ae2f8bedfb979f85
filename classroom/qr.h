// The QR code of the students' URL (libqrencode): as SVG for the teacher's
// page, and in half blocks for a terminal.
#pragma once

#include <string>
#include <vector>

namespace clipdemo {

struct QrCode {
    int size = 0;               // modules a side, without the quiet zone
    std::vector<bool> dark;     // row by row
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < size && y < size && dark[y * size + x]; }
};

enum { QR_QUIET = 4 };  // the light border a reader needs, in modules

// The code of text at error correction level M. Returns false when
// libqrencode cannot make it (the text too long for any version).
bool qr_encode(const std::string &text, QrCode &code);

// An SVG picture of the code, dark modules on white with the quiet zone,
// 10 units a module.
std::string qr_svg(const QrCode &code);

// The code in lines of a terminal, two modules a character ("▀", "▄", "█"
// or a space), black on white whatever the terminal's own colours.
std::string qr_half_blocks(const QrCode &code);

}  // namespace clipdemo
