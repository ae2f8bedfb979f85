// The terminal display's mode, from --terminal and from what is said of the
// terminal.
#include "terminal_mode.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "say.h"
#include "terminal_picture.h"

namespace {

const char *const graphics_names[] = {"symbols", "sixel", "kitty", "iterm2"};
const char *const colours_names[] = {"truecolor", "256", "16", "mono"};

// The colours of the characters: 24 bits when COLORTERM says so or the
// terminal kept a 24-bit colour, else as many as terminfo says, else as
// the program knows the terminal by its name.
int colours_of(const TerminalFacts &f) {
    const char *colorterm = f.colorterm;
    if ((colorterm && (!strcmp(colorterm, "truecolor") || !strcmp(colorterm, "24bit"))) || f.answers.direct_colour)
        return TRUECOLOR;
    if (!f.in_terminfo) return f.known.colours;
    int n = f.terminfo_colours;
    return n >= 1 << 24 ? TRUECOLOR : n >= 256 ? COLOURS_256 : n >= 8 ? COLOURS_16 : MONO;
}

// The graphics: what the terminal answered, the kitty protocol first as the
// smallest; by the terminal's name only when it answered nothing at all.
int graphics_of(const TerminalFacts &f) {
    const TerminalAnswers &a = f.answers;
    if (a.kitty) return KITTY;
    if (f.known.graphics == ITERM2 || !strncmp(a.version, "iTerm2", 6)) return ITERM2;
    if (a.sixel) return SIXEL;
    if (a.attributes) return SYMBOLS;
    return f.known.graphics;
}

}  // namespace

int terminal_choice(const char *value, TerminalChoice &choice) {
    int graphics_word = MODE_AUTO, colours_word = MODE_AUTO;
    bool any_graphics = false;
    std::string words = value;
    for (size_t at = 0; at <= words.size();) {
        size_t end = std::min(words.find(',', at), words.size());
        std::string word = words.substr(at, end - at);
        at = end + 1;
        int found = -1;
        bool is_graphics = word == "auto";
        for (int i = 0; i < (int)std::size(graphics_names); ++i)
            if (word == graphics_names[i]) found = i, is_graphics = true;
        for (int i = 0; i < (int)std::size(colours_names) && !is_graphics; ++i)
            if (word == colours_names[i]) found = i;
        if ((is_graphics && any_graphics) || (!is_graphics && found >= 0 && colours_word != MODE_AUTO)) {
            say("--terminal=%s names %s twice (see --help)", value, is_graphics ? "the way to draw" : "the colours");
            return -1;
        }
        if (!is_graphics && found < 0) {
            say("unknown terminal mode '%s' in --terminal=%s (see --help)", word.c_str(), value);
            return -1;
        }
        if (is_graphics)
            any_graphics = true, graphics_word = found;
        else
            colours_word = found;
    }
    choice.graphics = graphics_word, choice.colours = colours_word;
    return 1;
}

TerminalMode terminal_mode(const TerminalFacts &facts, TerminalChoice choice) {
    const TerminalAnswers &a = facts.answers;
    TerminalMode m = {};
    m.asked_cell_w = a.cell_w, m.asked_cell_h = a.cell_h;
    if ((!m.asked_cell_w || !m.asked_cell_h) && a.area_w && a.area_h)
        m.asked_cell_w = a.area_w / facts.size.cols, m.asked_cell_h = a.area_h / facts.size.rows;
    m.sixel_max_w = a.sixel_max_w, m.sixel_max_h = a.sixel_max_h;
    m.colours = choice.colours != MODE_AUTO ? choice.colours : colours_of(facts);
    m.graphics = choice.graphics != MODE_AUTO ? choice.graphics : graphics_of(facts);
    int w, h;
    cell_size(facts.size, m, w, h);
    if (m.graphics != SYMBOLS && !w && choice.graphics == MODE_AUTO) m.graphics = SYMBOLS;
    m.utf8 = facts.utf8;
    return m;
}

void cell_size(const TerminalSize &size, const TerminalMode &mode, int &w, int &h) {
    w = size.xpixel / size.cols, h = size.ypixel / size.rows;
    if (!w || !h) w = mode.asked_cell_w, h = mode.asked_cell_h;
    // Cells larger than the largest picture are not believed.
    if (!w || !h || w > PICTURE_MAX_W || h > PICTURE_MAX_H) w = h = 0;
}
