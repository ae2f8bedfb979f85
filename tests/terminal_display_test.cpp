// The terminal display on a played terminal: what it asks and how it takes
// the answers, and what it draws, decoded and held against the screen it
// recorded at the same time.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "displays_built.h"
#include "fake_terminal.h"

namespace {

using TerminalDisplay = WithTerminalDisplay;

// Answers as real terminals give them, the device attributes last.
const char xterm_vt340[] =
    "\033P>|XTerm(379)\033\\\033[?2;0;1000;1000S\033P1$r0;48:2::1:2:3m\033\\\033[?63;1;2;4;6;9;15;16;22;28c";
const char xterm_vt420[] = "\033P>|XTerm(379)\033\\\033P1$r0;48:2::1:2:3m\033\\\033[?64;1;2;6;9;15;16;17;18;21;22;28c";
const char mlterm[] = "\033[6;19;10t\033[4;456;800t\033[?1;3;0S\033P1$r0;48;5;16m\033\\\033[?63;1;2;3;4;6;7;15;18;22;29c";
const char kitty[] = "\033P>|kitty(0.26.5)\033\\\033_Gi=31;OK\033\\\033[6;18;9t\033[4;396;639t\033P1$r48:2:1:2:3m\033\\\033[?62;c";
const char iterm2[] = "\033P>|iTerm2 3.4.19\033\\\033[?62;4c";
const char plain[] = "\033[?62;22c";
const char silent[] = "";

const char title[] = "Cutting! Press ENTER to continue";
const char coordinates[] = "Window coordinates: from (  219,  164) to (  419,  314)";
const char step[] = "Cutting by next side of window";

const unsigned vga[16] = {0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
                          0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff};
const unsigned white = 0xffffff;

bool near(unsigned a, unsigned b, int tolerance) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs((int)(a >> shift & 255) - (int)(b >> shift & 255)) > tolerance) return false;
    return true;
}

bool in_palette(unsigned c, int tolerance) {
    for (unsigned p : vga)
        if (near(c, p, tolerance)) return true;
    return false;
}

// The recorded screen as the picture shows it: the title and the message
// line are shown as text, and the white behind them takes their place.
Picture screen_without_texts(const std::string &path) {
    Picture p = read_png(path);
    for (int y = 0; y < p.height; ++y)
        if ((y >= 2 && y < 10) || (y >= 469 && y < 477))
            for (int x = 0; x < p.width; ++x) p.rgb[(size_t)y * p.width + x] = white;
    return p;
}

// Where the shown picture differs from the screen it stands for: each pixel
// of it stands for a block of the screen (in symbols, a cell for 2 x 2 of
// them); a block of one colour must show it, any other a palette colour
// that is not the white background, so that no line vanishes. Colours may
// differ by tolerance (sixel has 1% steps). Returns the first few.
std::vector<std::string> differences(const Picture &shown, const Picture &screen, int tolerance, int group = 1) {
    std::vector<std::string> found;
    int w = shown.width, h = shown.height;
    for (int py = 0; py < h && found.size() < 5; ++py)
        for (int px = 0; px < w && found.size() < 5; ++px) {
            // The block this pixel stands for, and the one its group (cell) does.
            int bx0 = px * 640 / w, bx1 = std::max(bx0 + 1, (px + 1) * 640 / w);
            int by0 = py * 480 / h, by1 = std::max(by0 + 1, (py + 1) * 480 / h);
            int gx = px / group * group, gy = py / group * group;
            int gx0 = gx * 640 / w, gx1 = std::max(gx0 + 1, (gx + group) * 640 / w);
            int gy0 = gy * 480 / h, gy1 = std::max(gy0 + 1, (gy + group) * 480 / h);
            std::set<unsigned> colours;
            for (int y = gy0; y < gy1; ++y)
                for (int x = gx0; x < gx1; ++x) colours.insert(screen.at(x, y));
            bool ink = false;
            for (int y = by0; y < by1; ++y)
                for (int x = bx0; x < bx1; ++x) ink |= screen.at(x, y) != white;
            unsigned c = shown.at(px, py);
            bool right = colours.size() == 1 ? near(c, *colours.begin(), tolerance)
                                             : in_palette(c, tolerance) && (!ink || !near(c, white, tolerance));
            if (!right) {
                char what[160];
                snprintf(what, sizeof what, "(%d, %d) shows %06x for screen (%d..%d, %d..%d) holding %zu colours", px, py,
                         c, bx0, bx1 - 1, by0, by1 - 1, colours.size());
                found.push_back(what);
            }
        }
    return found;
}

// The picture a model shows: its images in pixels, or its quadrant cells as
// 2 x 2 blocks; between the title row and the message row, which must lie
// right above and below it.
Picture shown_picture(const TerminalModel &m, bool images, std::string &why) {
    int top = m.find_row(title) + 1, bottom = std::max(m.find_row(coordinates), m.find_row(step));
    Picture p;
    if (top < 1 || bottom < top) {
        why = "no title row above a message row";
        return p;
    }
    if (images) {
        int c, r, w, h;
        m.images_box(c, r, w, h);
        if (r != top || r + h != bottom) {
            why = "the images take rows " + std::to_string(r) + " to " + std::to_string(r + h - 1) +
                  ", not those between the texts, " + std::to_string(top) + " to " + std::to_string(bottom - 1);
            return p;
        }
        return m.pixels(c * m.cell_w, r * m.cell_h, w * m.cell_w, h * m.cell_h);
    }
    // The picture's columns: those of the cells with colours on its rows.
    int left = m.cols, right = -1;
    for (int r = top; r < bottom; ++r)
        for (int c = 0; c < m.cols; ++c)
            if (m.at(c, r).bg >= 0) left = std::min(left, c), right = std::max(right, c);
    if (right < 0) {
        why = "no picture between the texts";
        return p;
    }
    static const char *const quadrants[16] = {" ", "▘", "▝", "▀", "▖", "▌", "▞", "▛",
                                              "▗", "▚", "▐", "▜", "▄", "▙", "▟", "█"};
    p.width = 2 * (right - left + 1), p.height = 2 * (bottom - top);
    p.rgb.resize((size_t)p.width * p.height);
    for (int r = top; r < bottom; ++r)
        for (int c = left; c <= right; ++c) {
            const TerminalModel::Cell &cell = m.at(c, r);
            int mask = -1;
            for (int q = 0; q < 16; ++q)
                if (cell.text == quadrants[q]) mask = q;
            if (mask < 0 || cell.bg < 0 || (mask && cell.fg < 0)) {
                why = "row " + std::to_string(r) + " column " + std::to_string(c) + " holds '" + cell.text +
                      "' not in colours";
                return Picture{};
            }
            for (int i = 0; i < 4; ++i) {
                int x = 2 * (c - left) + i % 2, y = 2 * (r - top) + i / 2;
                p.rgb[(size_t)y * p.width + x] = mask >> i & 1 ? cell.fg : cell.bg;
            }
        }
    return p;
}

struct Mode {
    const char *name;
    const char *term, *colorterm, *answers;
    int cell_w, cell_h;
    bool images;
    int tolerance;
};

const Mode modes[] = {
    {"sixel", "xterm", "", xterm_vt340, 6, 13, true, 1},
    {"kitty", "xterm-kitty", "truecolor", kitty, 9, 18, true, 0},
    {"iTerm2", "xterm-256color", "", iterm2, 10, 20, true, 0},
    {"symbols", "xterm-256color", "truecolor", plain, 0, 0, false, 0},
};

// Every picture of the first steps, at two sizes and after a resize from
// one to the other, decoded as the terminal would and held against the
// screen recorded at the same key wait.
TEST_F(TerminalDisplay, PicturesAreTheScreen) {
    if (system("convert -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick's convert reads no sixel here";
    const int sizes[2][2] = {{80, 24}, {160, 50}};
    for (const Mode &mode : modes)
        for (int s = 0; s < 2; ++s) {
            int cols = sizes[s][0], rows = sizes[s][1];
            SCOPED_TRACE(std::string(mode.name) + " at " + std::to_string(cols) + "x" + std::to_string(rows));
            std::string dir = temp_dir();
            FakeTerminal t({cols, rows, mode.cell_w, mode.cell_h, mode.term, mode.colorterm, mode.answers},
                           {"--seed=3", "--record=" + dir});
            TerminalModel m(cols, rows, std::max(1, mode.cell_w), std::max(1, mode.cell_h));
            // The first picture, the steps after the top and the right side,
            // then the same again at the other size. A picture's record is
            // written once it is shown: they are compared at the end.
            std::vector<Picture> shown(4);
            for (int picture = 0; picture < 4; ++picture) {
                SCOPED_TRACE("picture " + std::to_string(picture + 1));
                if (picture == 3) {
                    cols = sizes[1 - s][0], rows = sizes[1 - s][1];
                    t.resize(cols, rows, mode.cell_w, mode.cell_h);
                    m = TerminalModel(cols, rows, std::max(1, mode.cell_w), std::max(1, mode.cell_h));
                } else if (picture > 0) {
                    t.keys("\r");
                }
                std::string frame = t.frame();
                ASSERT_FALSE(frame.empty()) << "no frame";
                m.feed(frame);
                ASSERT_EQ(std::vector<std::string>{}, m.errors);
                std::string why;
                shown[picture] = shown_picture(m, mode.images, why);
                ASSERT_TRUE(shown[picture].width) << why;
            }
            t.stop();
            for (int picture = 0; picture < 4; ++picture) {
                char name[16];
                snprintf(name, sizeof name, "/%04d.png", std::min(picture + 1, 3));
                Picture screen = screen_without_texts(dir + name);
                ASSERT_EQ(640, screen.width) << name;
                EXPECT_EQ(std::vector<std::string>{}, differences(shown[picture], screen, mode.tolerance, mode.images ? 1 : 2))
                    << "picture " << picture + 1;
            }
        }
}

// What the display picks from the answers, the environment and terminfo:
// the graphics and the colours its bytes use, after its questions.
std::string drawn_part(const std::string &frame) { return frame.substr(frame.find("\033[?2026h")); }

std::string graphics_of(const std::string &frame) {
    if (frame.find("\033P0;1;0q") != std::string::npos) return "sixel";
    if (frame.find("\033_Ga=T") != std::string::npos) return "kitty";
    if (frame.find("\033]1337;File=") != std::string::npos) return "iterm2";
    return "symbols";
}

std::string colours_of(const std::string &frame) {
    std::string found = "mono";
    for (size_t at = frame.find("\033["); at != std::string::npos; at = frame.find("\033[", at + 1)) {
        size_t end = frame.find_first_not_of("0123456789;", at + 2);
        if (end == std::string::npos || frame[end] != 'm') continue;
        std::vector<int> p;
        for (size_t i = at + 2; i < end; i = frame.find(';', i) == std::string::npos || frame.find(';', i) > end ? end : frame.find(';', i) + 1)
            p.push_back(atoi(frame.c_str() + i));
        for (size_t i = 0; i < p.size(); ++i) {
            if ((p[i] == 38 || p[i] == 48) && i + 1 < p.size()) return p[i + 1] == 2 ? "truecolor" : "256";
            if ((p[i] >= 30 && p[i] <= 37) || (p[i] >= 40 && p[i] <= 47) || (p[i] >= 90 && p[i] <= 97) ||
                (p[i] >= 100 && p[i] <= 107))
                found = "16";
        }
    }
    return found;
}

TEST_F(TerminalDisplay, AsksTheTerminal) {
    struct {
        const char *terminal;
        TerminalSetup setup;
        const char *graphics, *colours;
    } cases[] = {
        {"xterm -ti vt340", {80, 24, 6, 13, "xterm", "", xterm_vt340}, "sixel", "truecolor"},
        {"xterm as a VT420", {80, 24, 6, 13, "xterm", "", xterm_vt420}, "symbols", "truecolor"},
        {"mlterm, its cell size only answered", {80, 24, 0, 0, "mlterm", "", mlterm}, "sixel", "16"},
        {"kitty", {80, 24, 9, 18, "xterm-kitty", "truecolor", kitty}, "kitty", "truecolor"},
        {"iTerm2", {80, 24, 10, 20, "xterm-256color", "", iterm2}, "iterm2", "256"},
        {"a 256-colour terminal without COLORTERM", {80, 24, 0, 0, "xterm-256color", "", plain}, "symbols", "256"},
        {"COLORTERM=24bit", {80, 24, 0, 0, "xterm-256color", "24bit", plain}, "symbols", "truecolor"},
        {"TERM=xterm", {80, 24, 0, 0, "xterm", "", plain}, "symbols", "16"},
        {"TERM=xterm-16color", {80, 24, 0, 0, "xterm-16color", "", plain}, "symbols", "16"},
        {"TERM=vt100", {80, 24, 0, 0, "vt100", "", "\033[?1;2c"}, "symbols", "mono"},
        {"TERM=vt220", {80, 24, 0, 0, "vt220", "", "\033[?62;1;2;6;8c"}, "symbols", "mono"},
        {"a sixel terminal that does not say its cell size", {80, 24, 0, 0, "xterm", "", xterm_vt340}, "symbols", "truecolor"},
        {"a silent terminal", {80, 24, 0, 0, "xterm-256color", "", silent}, "symbols", "256"},
        {"a silent terminal the database knows", {80, 24, 9, 18, "xterm-kitty", "", silent}, "kitty", "256"},
    };
    for (const auto &c : cases) {
        FakeTerminal t(c.setup, {"--seed=3"});
        std::string frame = t.frame();
        ASSERT_NE(std::string::npos, frame.find(coordinates)) << c.terminal << ": no first picture";
        EXPECT_EQ(c.graphics, graphics_of(drawn_part(frame))) << c.terminal;
        EXPECT_EQ(c.colours, colours_of(drawn_part(frame))) << c.terminal;
        t.keys("\r");
        EXPECT_NE(std::string::npos, t.frame().find(step)) << c.terminal << ": no step after Enter";
    }
}

// --terminal chooses instead of the answers; what it leaves out is still
// found out, and with both named the terminal is not asked.
TEST_F(TerminalDisplay, ModesChosenOnTheCommandLine) {
    struct {
        const char *mode;
        TerminalSetup setup;
        const char *graphics, *colours;
        bool asked;
    } cases[] = {
        {"symbols", {80, 24, 6, 13, "xterm", "", xterm_vt340}, "symbols", "truecolor", true},
        {"auto", {80, 24, 6, 13, "xterm", "", xterm_vt340}, "sixel", "truecolor", true},
        {"sixel", {80, 24, 0, 0, "xterm-256color", "", plain}, "sixel", "256", true},
        {"kitty,16", {80, 24, 0, 0, "xterm-256color", "truecolor", plain}, "kitty", "16", false},
        {"iterm2,mono", {80, 24, 10, 20, "xterm", "", plain}, "iterm2", "mono", false},
        {"256", {80, 24, 0, 0, "xterm-256color", "truecolor", plain}, "symbols", "256", true},
        {"truecolor,symbols", {80, 24, 0, 0, "vt100", "", silent}, "symbols", "truecolor", false},
        {"auto,mono", {80, 24, 9, 18, "xterm-kitty", "truecolor", kitty}, "kitty", "mono", true},
    };
    for (const auto &c : cases) {
        FakeTerminal t(c.setup, {"--seed=3", std::string("--terminal=") + c.mode});
        std::string frame = t.frame();
        ASSERT_NE(std::string::npos, frame.find(coordinates)) << c.mode << ": no first picture";
        EXPECT_EQ(c.graphics, graphics_of(drawn_part(frame))) << c.mode;
        EXPECT_EQ(c.colours, colours_of(drawn_part(frame))) << c.mode;
        EXPECT_EQ(c.asked, frame.find("\033[c") != std::string::npos) << c.mode;
        if (c.setup.cell_w == 0 && strcmp(c.graphics, "symbols")) {
            // Images without a cell size said: cells of 10 x 20 pixels are taken.
            TerminalModel m(80, 24, 10, 20);
            m.feed(frame);
            EXPECT_EQ(std::vector<std::string>{}, m.errors) << c.mode;
            std::string why;
            EXPECT_TRUE(shown_picture(m, true, why).width) << c.mode << ": " << why;
        }
    }
}

TEST_F(TerminalDisplay, BadModesAreRefused) {
    struct {
        const char *value, *err;
    } cases[] = {
        {"--terminal=", "unknown terminal mode '' in --terminal= (see --help)"},
        {"--terminal=vt340", "unknown terminal mode 'vt340' in --terminal=vt340 (see --help)"},
        {"--terminal=sixel,", "unknown terminal mode '' in --terminal=sixel, (see --help)"},
        {"--terminal=Sixel", "unknown terminal mode 'Sixel' in --terminal=Sixel (see --help)"},
        {"--terminal=sixel,kitty", "--terminal=sixel,kitty names the way to draw twice (see --help)"},
        {"--terminal=auto,symbols", "--terminal=auto,symbols names the way to draw twice (see --help)"},
        {"--terminal=256,16", "--terminal=256,16 names the colours twice (see --help)"},
        {"--terminal=\x1b[2J", "unknown terminal mode '\\x1b[2J' in --terminal=\\x1b[2J (see --help)"},
    };
    for (const auto &c : cases) {
        Outcome r = run_program({"--display=headless", c.value}, "\r\r\r\r\r\x1b");
        EXPECT_EQ(2, r.status) << c.value;
        EXPECT_EQ(std::string("clipdemo: ") + c.err + "\n", r.err) << c.value;
    }
}

// Keys typed while the display waits for answers that never come are kept.
TEST_F(TerminalDisplay, KeysTypedWhileItAsks) {
    FakeTerminal t({80, 24, 0, 0, "xterm-256color", "", silent}, {"--seed=3", "--trace"});
    t.keys("\r\x1b[A\r");
    std::string first = t.frame(), second = t.frame(), third = t.frame();
    EXPECT_NE(std::string::npos, first.find(coordinates));
    EXPECT_NE(std::string::npos, second.find(step));
    EXPECT_FALSE(third.empty());
    t.keys("\x1b\x1b");  // two Escs: the next two waits go on
    EXPECT_FALSE(t.frame().empty());
    EXPECT_FALSE(t.frame().empty());
}

// At 80 x 24 in quadrants a dotted line covers every cell it crosses, as a
// solid one does: the cells that hold only the dotted ghost outline show a
// lighter colour than the black it is drawn in, lighter than the blue
// polygon's, while the cells of the solid lines keep theirs.
TEST_F(TerminalDisplay, GhostOutlineStaysLighter) {
    std::string dir = temp_dir();
    FakeTerminal t({80, 24, 0, 0, "xterm-256color", "truecolor", plain}, {"--seed=3", "--record=" + dir});
    TerminalModel m(80, 24, 1, 1);
    m.feed(t.frame());
    t.keys("\r");
    m.feed(t.frame());
    std::string why;
    Picture shown = shown_picture(m, false, why);
    ASSERT_TRUE(shown.width) << why;
    t.stop();
    Picture screen = screen_without_texts(dir + "/0002.png");
    ASSERT_EQ(640, screen.width);
    auto luminance = [](unsigned c) { return 299 * (c >> 16) + 587 * (c >> 8 & 255) + 114 * (c & 255); };
    int ghost_cells = 0, blue_cells = 0;
    for (int cy = 0; cy < shown.height / 2; ++cy)
        for (int cx = 0; cx < shown.width / 2; ++cx) {
            std::set<unsigned> colours;
            for (int y = 2 * cy * 480 / shown.height; y < 2 * (cy + 1) * 480 / shown.height; ++y)
                for (int x = 2 * cx * 640 / shown.width; x < 2 * (cx + 1) * 640 / shown.width; ++x)
                    colours.insert(screen.at(x, y));
            colours.erase(white);
            if (colours.size() != 1) continue;
            std::set<unsigned> ink;
            for (int i = 0; i < 4; ++i) ink.insert(shown.at(2 * cx + i % 2, 2 * cy + i / 2));
            ink.erase(white);
            ASSERT_EQ(1u, ink.size()) << "cell " << cx << ", " << cy;
            if (*colours.begin() == 0x000000) {
                ++ghost_cells;
                EXPECT_GT(luminance(*ink.begin()), luminance(0x0000aa)) << "cell " << cx << ", " << cy;
            } else if (*colours.begin() == 0x0000aa) {
                ++blue_cells;
                EXPECT_EQ(0x0000aau, *ink.begin()) << "cell " << cx << ", " << cy;
            }
        }
    EXPECT_GT(ghost_cells, 20);
    EXPECT_GT(blue_cells, 20);
}

// The title right above the picture and the message right below it, in a
// tall, a wide and a narrow terminal; cut with an ellipsis where the
// terminal is narrower than the text.
TEST_F(TerminalDisplay, TextsBesideThePicture) {
    struct {
        int cols, rows;
        const char *title, *message;
    } cases[] = {
        {80, 24, title, coordinates},
        {80, 70, title, coordinates},
        {240, 30, title, coordinates},
        {40, 24, title, "Window coordinates: from (  219,  164) …"},
        {20, 24, "Cutting! Press ENTE…", "Window coordinates:…"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
        FakeTerminal t({c.cols, c.rows, 0, 0, "xterm-256color", "truecolor", plain}, {"--seed=3"});
        TerminalModel m(c.cols, c.rows, 1, 1);
        m.feed(t.frame());
        int title_row = m.find_row(c.title), message_row = m.find_row(c.message);
        ASSERT_GE(title_row, 0) << "no " << c.title;
        ASSERT_GE(message_row, 0) << "no " << c.message;
        // Between them only the picture: cells in colours on every row.
        for (int r = title_row + 1; r < message_row; ++r) {
            int coloured = 0;
            for (int col = 0; col < c.cols; ++col) coloured += m.at(col, r).bg >= 0;
            EXPECT_GT(coloured, 0) << "row " << r << " holds no picture";
        }
        EXPECT_GT(message_row - title_row, 3);
        for (int r = 0; r < c.rows; ++r)
            if (r < title_row || r > message_row) {
                EXPECT_EQ(std::string(c.cols, ' '), m.row_text(r)) << "row " << r;
            }
    }
}

// A terminal of any size gets a picture no larger than four times the
// screen each way, centred, and answers keys as quickly as any.
TEST_F(TerminalDisplay, HugeTerminals) {
    {
        // Quadrants: 2 x 2 blocks a cell, so at most 1280 x 960 cells.
        FakeTerminal t({2000, 4000, 0, 0, "xterm-256color", "truecolor", plain}, {"--seed=3"});
        std::string frame = t.frame();
        ASSERT_NE(std::string::npos, frame.find(coordinates));
        int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
        for (size_t at = frame.find("\033["); at != std::string::npos; at = frame.find("\033[", at + 1)) {
            int r, c, n = 0;
            if (sscanf(frame.c_str() + at, "\033[%d;%dH%n", &r, &c, &n) != 2 || !n) continue;
            // The characters up to the next placing of the cursor, colours left out.
            int chars = 0;
            bool letters = false;
            for (size_t i = at + n; i < frame.size();) {
                if (frame[i] == '\033') {
                    size_t final = frame.find_first_not_of("[0123456789;?", i + 1);
                    if (final == std::string::npos || frame[final] != 'm') break;
                    i = final + 1;
                    continue;
                }
                letters |= isalnum((unsigned char)frame[i]);
                chars += (frame[i] & 0xc0) != 0x80;
                ++i;
            }
            if (letters || !chars) continue;  // not a picture row
            top = std::min(top, r), bottom = std::max(bottom, r), left = std::min(left, c);
            right = std::max(right, c + chars - 1);
        }
        EXPECT_LE(bottom - top + 1, 960);
        EXPECT_LE(right - left + 1, 1280);
        EXPECT_NEAR(left - 1, 2000 - right, 1) << "centred across";
        t.keys("\r");
        EXPECT_NE(std::string::npos, t.frame().find(step));
    }
    {
        // kitty saying 65535 x 65535 pixels for 200 x 60 cells.
        FakeTerminal t({200, 60, 327, 1092, "xterm-kitty", "truecolor", kitty}, {"--seed=3"});
        TerminalModel m(200, 60, 327, 1092);
        m.feed(t.frame());
        ASSERT_EQ(std::vector<std::string>{}, m.errors);
        int c, r, w, h;
        m.images_box(c, r, w, h);
        EXPECT_GT(w, 0);
        EXPECT_LE(w * 327, 2560);
        EXPECT_LE(h * 1092, 1920);
        t.keys("\r");
        EXPECT_NE(std::string::npos, t.frame().find(step));
    }
}

}  // namespace
