// The students' URL as a QR code, in SVG and in a terminal's half blocks.
#include "qr.h"

#include <qrencode.h>

namespace clipdemo {

// Encodes text with libqrencode into a square of modules and draws that square in two ways, as an
// SVG path and as terminal characters. Both drawers take the QrCode that qr_encode filled and lean
// on at, which calls anything outside the square light: that ends the SVG's runs at the edge and
// gives the terminal its quiet zone. When the encoding fails, the code is left as it was.
bool qr_encode(const std::string &text, QrCode &code) {
    QRcode *made = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!made) return false;
    code.size = made->width;
    code.dark.assign((size_t)made->width * made->width, false);
    // Bit 0 of a module's byte says dark; the other bits tell its role in the symbol.
    for (size_t i = 0; i < code.dark.size(); ++i) code.dark[i] = made->data[i] & 1;
    QRcode_free(made);
    return true;
}

std::string qr_svg(const QrCode &code) {
    int side = code.size + 2 * QR_QUIET;
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(side) + " " +
                    std::to_string(side) + "\" width=\"" + std::to_string(10 * side) + "\" height=\"" +
                    std::to_string(10 * side) + "\" shape-rendering=\"crispEdges\">" +
                    "<rect width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) +
                    "\" fill=\"#fff\"/><path fill=\"#000\" d=\"";
    // Each row's runs of dark modules, a rectangle each.
    for (int y = 0; y < code.size; ++y)
        for (int x = 0; x < code.size;) {
            if (!code.at(x, y)) {
                ++x;
                continue;
            }
            // A run of 7 from the top left corner gives M4,4h7v1h-7z.
            int run = 0;
            while (code.at(x + run, y)) ++run;
            s += "M" + std::to_string(x + QR_QUIET) + "," + std::to_string(y + QR_QUIET) + "h" + std::to_string(run) +
                 "v1h-" + std::to_string(run) + "z";
            x += run;
        }
    return s + "\"/></svg>\n";
}

std::string qr_half_blocks(const QrCode &code) {
    std::string lines;
    // Two rows a line from -4 on: 21 modules make 29 rows and 15 lines, the last one's lower half
    // outside the code and so light.
    for (int y = -QR_QUIET; y < code.size + QR_QUIET; y += 2) {
        lines += "\x1b[30;47m";
        for (int x = -QR_QUIET; x < code.size + QR_QUIET; ++x) {
            bool top = code.at(x, y), bottom = code.at(x, y + 1);
            lines += top && bottom ? "\u2588" : top ? "\u2580" : bottom ? "\u2584" : " ";
        }
        lines += "\x1b[0m\n";
    }
    return lines;
}

}  // namespace clipdemo
