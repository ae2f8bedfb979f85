/*
 * Runs a program on a pseudo-terminal and turns the bytes it writes into a screen that can be
 * inspected. FakeTerminal forks the child, gathers its output in seen, answers its device
 * attributes request once and cuts the stream into frames. TerminalModel takes bytes through feed,
 * which splits them into characters, control sequences and strings for handlers that share the
 * cursor and the current colours. Numbered kitty images and the other images are stored apart, and
 * pixels and images_box read both stores. The two halves do not call each other, so a caller hands
 * the bytes from frame to feed.
 */
#include "fake_terminal.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Resetting private mode 2026 ends a synchronized update, so the bytes up to here make one
// complete screen update.
const char frame_end[] = "\033[?2026l";
const char device_attributes[] = "\033[c";

// The pixel fields of winsize are 16 bits wide, hence the cap: 300 columns of 300 pixels make
// 90000, which would wrap to 24464.
winsize size_of(int cols, int rows, int cell_w, int cell_h) {
    winsize ws = {};
    ws.ws_col = cols;
    ws.ws_row = rows;
    ws.ws_xpixel = std::min(65535, cols * cell_w);
    ws.ws_ypixel = std::min(65535, rows * cell_h);
    return ws;
}

std::vector<std::string> on_terminal(std::vector<std::string> args) {
    args.insert(args.begin(), "--display=terminal");
    return args;
}

}  // namespace

FakeTerminal::FakeTerminal(const TerminalSetup &setup, const std::vector<std::string> &args)
    : FakeTerminal(setup, CLIPDEMO_EXE, on_terminal(args)) {}

// Returns once the child is forked. Nothing is read or answered until frame or wait runs, so a
// program waiting for its answers waits until then.
FakeTerminal::FakeTerminal(const TerminalSetup &setup, const std::string &program, const std::vector<std::string> &args)
    : answers(setup.answers) {
    use_test_terminals();
    winsize ws = size_of(setup.cols, setup.rows, setup.cell_w, setup.cell_h);
    // The size goes in with the fork, so the child's first size query already sees it.
    pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
        // _exit skips the exit handlers and the stdio buffers copied from the test process. The
        // codes 126 and 127 follow the shell's convention and come back through wait.
        if (chdir(CLIPDEMO_BUILD_DIR) != 0) _exit(126);
        // The environment is changed after the fork, so the test process keeps its own.
        setenv("TERM", setup.term, 1);
        if (*setup.colorterm)
            setenv("COLORTERM", setup.colorterm, 1);
        else
            unsetenv("COLORTERM");
        // Inherited values would name the terminal the tests were started from, not the played
        // one.
        unsetenv("TERM_PROGRAM");
        unsetenv("LC_TERMINAL");
        setenv("LANG", "C.UTF-8", 1);
        std::vector<char *> argv{const_cast<char *>(program.c_str())};
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
}

FakeTerminal::~FakeTerminal() {
    stop();
    if (master >= 0) close(master);
}

// After a completed wait pid is -1, and kill with -1 would signal every process it may reach, so
// the test for a positive pid has to stay.
int FakeTerminal::stop() {
    if (pid > 0) kill(pid, SIGTERM);
    return wait();
}

// False means a timeout, an error or the end of output; callers cannot tell which. On Linux,
// reading the master fails once the child's side is closed, which ends the loops in frame and
// wait.
bool FakeTerminal::read_some(int timeout_ms) {
    pollfd fd = {master, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) return false;
    char buf[65536];
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, n);
    // The search covers all of seen, not just the new bytes, because the request can be split
    // between two reads.
    if (!asked && seen.find(device_attributes) != std::string::npos) {
        asked = true;
        keys(answers);
    }
    return true;
}

// Bytes after the end marker stay in seen, so two frames that arrive in one read come out in two
// calls. The timeout starts afresh with each read.
std::string FakeTerminal::frame(int timeout_ms) {
    for (;;) {
        size_t end = seen.find(frame_end);
        if (end != std::string::npos) {
            std::string f = seen.substr(0, end + strlen(frame_end));
            seen.erase(0, f.size());
            return f;
        }
        if (!read_some(timeout_ms)) return "";
    }
}

void FakeTerminal::keys(const std::string &k) {
    if (!k.empty() && write(master, k.data(), k.size()) < 0) {}
}

// Linux sends the signal only when some field of the size changes, so setting the same size again
// goes unnoticed.
void FakeTerminal::resize(int cols, int rows, int cell_w, int cell_h) {
    winsize ws = size_of(cols, rows, cell_w, cell_h);
    ioctl(master, TIOCSWINSZ, &ws);
}

int FakeTerminal::wait() {
    if (pid <= 0) return -1;
    // Output is drained before waitpid because a child blocked on a full terminal buffer would
    // never exit.
    while (read_some(20000)) {}
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    // A program killed by SIGTERM, signal 15, gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Takes 0 to 255: the table, then a 6 x 6 x 6 cube from 16, then greys from 232. For 208 the cube
// index is 192, whose digits 5, 2, 0 give levels 255, 135, 0, so 0xff8700.
unsigned terminal_colour(int n) {
    static const unsigned ansi[16] = {0x000000, 0xaa0000, 0x00aa00, 0xaa5500, 0x0000aa, 0xaa00aa, 0x00aaaa, 0xaaaaaa,
                                      0x555555, 0xff5555, 0x55ff55, 0xffff55, 0x5555ff, 0xff55ff, 0x55ffff, 0xffffff};
    if (n < 16) return ansi[n];
    // The multiplication copies one grey byte into all three channels: 232 gives 0x080808, 255
    // gives 0xeeeeee.
    if (n >= 232) return (8 + 10 * (n - 232)) * 0x010101u;
    static const int level[6] = {0, 95, 135, 175, 215, 255};
    n -= 16;
    return level[n / 36] << 16 | level[n / 6 % 6] << 8 | level[n % 6];
}

namespace {

// Each digit adds 6 bits and a byte leaves once 8 are there: T and W are 19 and 22, together 1238
// in 12 bits, and 1238 >> 4 is 77, the letter M. Padding and line breaks are skipped, and leftover
// bits are dropped.
std::string from_base64(const std::string &text) {
    std::string out;
    unsigned v = 0;
    int bits = 0;
    for (char c : text) {
        const char *digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        // strchr also finds the terminating null, so a zero byte would otherwise count as digit
        // 64.
        const char *at = c ? strchr(digits, c) : nullptr;
        if (!at) continue;
        v = v << 6 | (unsigned)(at - digits);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += (char)(v >> bits & 0xff);
        }
    }
    return out;
}

// The picture scaled to w x h by the nearest pixel, as a terminal fits an
// image to the cells it is given.
Picture fit(const Picture &p, int w, int h) {
    if (p.width == w && p.height == h) return p;
    Picture q;
    q.width = w, q.height = h;
    q.rgb.resize((size_t)w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) q.rgb[(size_t)y * w + x] = p.at(x * p.width / w, y * p.height / h);
    return q;
}

// Only the first = of an item splits it, so a value may contain more of them. Items without one
// are skipped, and a repeated key keeps its last value.
std::map<std::string, std::string> keys_of(const std::string &text, char separator) {
    std::map<std::string, std::string> keys;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(separator, at);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(at, end - at);
        size_t eq = item.find('=');
        if (eq != std::string::npos) keys[item.substr(0, eq)] = item.substr(eq + 1);
        at = end + 1;
    }
    return keys;
}

}  // namespace

TerminalModel::TerminalModel(int cols, int rows, int cell_w, int cell_h)
    : cols(cols), rows(rows), cell_w(cell_w), cell_h(cell_h), cells((size_t)cols * rows) {}

std::string TerminalModel::row_text(int r) const {
    std::string s;
    for (int c = 0; c < cols; ++c) s += at(c, r).text;
    return s;
}

int TerminalModel::find_row(const std::string &text) const {
    for (int r = 0; r < rows; ++r)
        if (row_text(r).find(text) != std::string::npos) return r;
    return -1;
}

// There is no wrapping or scrolling: a character outside the screen is dropped, yet the column
// still advances.
void TerminalModel::put(const std::string &character) {
    if (col < cols && row < rows) cells[(size_t)row * cols + col] = Cell{character, fg, bg};
    ++col;
}

void TerminalModel::sgr(const std::vector<int> &p) {
    for (size_t i = 0; i < p.size(); ++i) {
        int n = p[i];
        if (n == 0) {
            fg = bg = -1;
        } else if ((n == 38 || n == 48) && i + 1 < p.size()) {
            // The reference lets 38 and 48 share the parsing. Advancing i over the operands keeps
            // them from being read as codes: 38;2;255;128;0 sets fg to 0xff8000.
            int &c = n == 38 ? fg : bg;
            if (p[i + 1] == 2 && i + 4 < p.size()) {
                c = p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4];
                i += 4;
            } else if (p[i + 1] == 5 && i + 2 < p.size()) {
                c = (int)terminal_colour(p[i + 2]);
                i += 2;
            } else {
                errors.push_back("an extended colour not understood");
            }
        } else if (n >= 30 && n <= 37) {
            fg = (int)terminal_colour(n - 30);
        } else if (n >= 90 && n <= 97) {
            fg = (int)terminal_colour(n - 90 + 8);
        } else if (n >= 40 && n <= 47) {
            bg = (int)terminal_colour(n - 40);
        } else if (n >= 100 && n <= 107) {
            bg = (int)terminal_colour(n - 100 + 8);
        } else if (n == 39) {
            fg = -1;
        } else if (n == 49) {
            bg = -1;
        }
    }
}

void TerminalModel::control(const std::string &params, char final) {
    if (!params.empty() && (params[0] == '?' || params[0] == '>')) return;  // modes and questions
    std::vector<int> p;
    int n = 0;
    bool any = false;
    for (char c : params) {
        if (c == ';') {
            // An empty parameter counts as 0, and the push after the loop ensures that p[0] exists
            // even for an empty string.
            p.push_back(any ? n : 0);
            n = 0, any = false;
        } else if (c >= '0' && c <= '9') {
            n = n * 10 + (c - '0'), any = true;
        }
    }
    p.push_back(any ? n : 0);
    if (final == 'H') {
        // Positions count from 1, and 0 or a missing number means 1: parameters 5;10 give row 4,
        // column 9.
        row = std::max(1, p[0]) - 1;
        col = p.size() > 1 ? std::max(1, p[1]) - 1 : 0;
    } else if (final == 'm') {
        sgr(p);
    } else if (final == 'J' && p[0] == 2) {
        std::fill(cells.begin(), cells.end(), Cell{" ", fg, bg});
        // Kitty images survive a clear; they go by a deletion command or by a new image with the
        // same number.
        images.clear();
    } else if (final == 'K' && p[0] == 2) {
        for (int c = 0; c < cols; ++c) cells[(size_t)row * cols + c] = Cell{" ", fg, bg};
    }
}

void TerminalModel::device_string(const std::string &body) {
    size_t q = body.find_first_not_of("0123456789;");
    if (q == std::string::npos || body[q] != 'q' || body.find('$') < q) return;  // not a sixel image
    std::string dir = temp_dir();
    // feed has stripped the introducer and terminator, which the converter needs back. The
    // temporary stream closes at the end of this statement, so the file is complete before the
    // command reads it.
    std::ofstream(dir + "/in.six", std::ios::binary) << "\033P" << body << "\033\\";
    std::string cmd = "convert 'sixel:" + dir + "/in.six' 'png:" + dir + "/out.png' 2>/dev/null";
    Picture p = system(cmd.c_str()) == 0 ? read_png(dir + "/out.png") : Picture{};
    if (!p.width) {
        errors.push_back("a sixel image ImageMagick cannot read");
        return;
    }
    images.push_back(Image{col * cell_w, row * cell_h, p});
}

void TerminalModel::kitty_command(const std::string &body) {
    size_t semi = body.find(';');
    std::string control = body.substr(0, semi), payload = semi == std::string::npos ? "" : body.substr(semi + 1);
    std::map<std::string, std::string> k = keys_of(control, ',');
    // Only the first piece's keys describe the image, so they are kept until a piece without m=1
    // arrives. The restored keys still say m=1, so this test and the next must stay exclusive.
    if (!kitty_keys.empty()) {  // a later piece of an image
        kitty_data += payload;
        if (k["m"] == "1") return;
        k = keys_of(kitty_keys, ',');
        payload = kitty_data;
        kitty_keys.clear();
    } else if (k["m"] == "1") {
        kitty_keys = control;
        kitty_data = payload;
        return;
    }
    std::string action = k.count("a") ? k["a"] : "t";
    if (action == "q") return;
    if (action == "d") {
        std::string what = k.count("d") ? k["d"] : "a";
        if (what == "a" || what == "A") kitty.clear();
        else if (what == "i" || what == "I") kitty.erase(atoi(k["i"].c_str()));
        else errors.push_back("a kitty deletion not understood: " + control);
        return;
    }
    if (action != "T" || k["f"] != "100") {
        errors.push_back("a kitty command not understood: " + control);
        return;
    }
    Picture p = read_png_data(from_base64(payload));
    if (!p.width) {
        errors.push_back("a kitty image that is no PNG");
        return;
    }
    int c = atoi(k["c"].c_str()), r = atoi(k["r"].c_str());
    // Missing c or r reads as 0, and the picture then keeps its own pixel size.
    if (c && r) p = fit(p, c * cell_w, r * cell_h);
    kitty[atoi(k["i"].c_str())] = Image{col * cell_w, row * cell_h, p};
}

void TerminalModel::iterm2_file(const std::string &body) {
    size_t colon = body.find(':');
    if (colon == std::string::npos) {
        errors.push_back("an iTerm2 image without data");
        return;
    }
    std::map<std::string, std::string> k = keys_of(body.substr(0, colon), ';');
    Picture p = read_png_data(from_base64(body.substr(colon + 1)));
    if (!p.width || k["inline"] != "1") {
        errors.push_back("an iTerm2 image that is no PNG");
        return;
    }
    int c = atoi(k["width"].c_str()), r = atoi(k["height"].c_str());
    if (c && r) p = fit(p, c * cell_w, r * cell_h);
    images.push_back(Image{col * cell_w, row * cell_h, p});
}

// The cursor and colours carry over between calls, but an unfinished sequence does not, so each
// call needs whole sequences.
void TerminalModel::feed(const std::string &s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char b = s[i];
        if (b == 0x1b && i + 1 < s.size()) {
            char kind = s[i + 1];
            if (kind == '[') {
                size_t j = i + 2;
                while (j < s.size() && (unsigned char)s[j] >= 0x20 && (unsigned char)s[j] < 0x40) ++j;
                if (j < s.size()) control(s.substr(i + 2, j - i - 2), s[j]);
                i = j + 1;
            } else if (kind == 'P' || kind == '_' || kind == ']') {
                size_t st = s.find("\033\\", i + 2), bel = kind == ']' ? s.find('\a', i + 2) : std::string::npos;
                // npos is the largest size_t, so the minimum picks whichever terminator was found,
                // or the earlier of two.
                size_t end = std::min(st, bel);
                if (end == std::string::npos) {
                    errors.push_back("a string without its end");
                    return;
                }
                std::string body = s.substr(i + 2, end - i - 2);
                if (kind == 'P') device_string(body);
                if (kind == '_' && !body.empty() && body[0] == 'G') kitty_command(body.substr(1));
                if (kind == ']' && body.rfind("1337;File=", 0) == 0) iterm2_file(body.substr(10));
                i = end + (end == st ? 2 : 1);
            } else {
                i += 2;
            }
        } else if (b == '\r') {
            col = 0, ++i;
        } else if (b == '\n') {
            // A line feed keeps the column; returning to the left edge takes a carriage return as
            // well.
            ++row, ++i;
        } else if (b < 0x20) {
            ++i;
        } else {
            // The lead byte gives the length of a UTF-8 character: 0xe2 starts one of three bytes.
            size_t n = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 1;
            put(s.substr(i, n));
            i += n;
        }
    }
}

Picture TerminalModel::pixels(int x, int y, int w, int h) const {
    Picture p;
    p.width = w, p.height = h;
    p.rgb.assign((size_t)w * h, 0xff000000);
    auto draw = [&](const Image &im) {
        for (int v = 0; v < im.picture.height; ++v)
            for (int u = 0; u < im.picture.width; ++u) {
                int px = im.x + u - x, py = im.y + v - y;
                if (px >= 0 && px < w && py >= 0 && py < h) p.rgb[(size_t)py * w + px] = im.picture.at(u, v);
            }
    };
    // Later images cover earlier ones, and kitty images cover all others, in order of their
    // numbers.
    for (const Image &im : images) draw(im);
    for (const auto &[id, im] : kitty) draw(im);
    return p;
}

void TerminalModel::images_box(int &c, int &r, int &w, int &h) const {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    auto add = [&](const Image &im) {
        x0 = std::min(x0, im.x), y0 = std::min(y0, im.y);
        x1 = std::max(x1, im.x + im.picture.width), y1 = std::max(y1, im.y + im.picture.height);
    };
    for (const Image &im : images) add(im);
    for (const auto &[id, im] : kitty) add(im);
    if (x1 < 0) {
        c = r = w = h = 0;
        return;
    }
    c = x0 / cell_w, r = y0 / cell_h;
    // The left and top edges round down and the far edges round up: with cells 10 wide, an image
    // from 25 to 35 starts in column 2 and spans 2 cells.
    w = (x1 + cell_w - 1) / cell_w - c, h = (y1 + cell_h - 1) / cell_h - r;
}
