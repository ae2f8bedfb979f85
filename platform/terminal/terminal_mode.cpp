// The terminal display's mode, from --terminal and from what is said of the
// terminal; the program's own table of terminals by name.
#include "terminal_mode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <strings.h>

#include "../system/say.h"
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

// The value of the variable, "" when unset.
std::string variable(const char *const *environment, const char *name) {
    size_t n = strlen(name);
    for (const char *const *e = environment; e && *e; ++e)
        if (!strncmp(*e, name, n) && (*e)[n] == '=') return *e + n + 1;
    return "";
}

bool is(const std::string &value, const char *name) { return !strcasecmp(value.c_str(), name); }

}  // namespace

KnownTerminal terminal_known(const char *const *environment) {
    std::string term = variable(environment, "TERM"), program = variable(environment, "TERM_PROGRAM");
    bool iterm2 = is(program, "iTerm.app") || is(variable(environment, "LC_TERMINAL"), "iTerm2");
    // Konsole has sixel from 22.04 on.
    long konsole = strtol(variable(environment, "KONSOLE_VERSION").c_str(), nullptr, 10);

    KnownTerminal k = {SYMBOLS, COLOURS_256};
    if (iterm2)
        k.graphics = ITERM2;
    else if (term == "xterm-kitty")
        k.graphics = KITTY;
    else if (!term.compare(0, 4, "foot") || term == "mlterm" || term == "yaft" || term == "yaft-256color" ||
             is(program, "WezTerm") || is(variable(environment, "TERMINAL_NAME"), "contour") || konsole >= 220370)
        k.graphics = SIXEL;

    // The colours, the first that fits: screen passes on no 24-bit colour,
    // but tmux under its name does.
    bool screen = !term.compare(0, 6, "screen");
    const std::string colorterm = variable(environment, "COLORTERM");
    if (term == "linux" || term == "rxvt-unicode" || term == "fbterm")
        k.colours = COLOURS_16;
    else if (screen)
        k.colours = variable(environment, "TMUX").empty() ? COLOURS_256 : TRUECOLOR;
    else if (term == "rxvt-unicode-256color" || term == "mlterm" || term == "yaft" || term == "yaft-256color" ||
             is(program, "Apple_Terminal"))
        k.colours = COLOURS_256;
    else if (iterm2 || term == "xterm-256color" || term == "xterm-kitty" || term == "st-256color" ||
             term == "xterm-direct" || term == "xterm-direct2" || term == "xterm-direct16" ||
             term == "xterm-direct256" || !variable(environment, "VTE_VERSION").empty() ||
             is(colorterm, "truecolor") || is(colorterm, "gnome-terminal") || is(colorterm, "xfce-terminal"))
        k.colours = TRUECOLOR;
    return k;
}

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

bool terminal_multiplexed(const char *tmux, const char *sty, const char *term) {
    auto set = [](const char *v) { return v && *v; };
    return set(tmux) || set(sty) || (term && (!strncmp(term, "screen", 6) || !strncmp(term, "tmux", 4)));
}
