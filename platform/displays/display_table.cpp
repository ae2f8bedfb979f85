// The displays this build has, in the order --display=auto tries them, and
// the layer's options: --display, --record and the displays' own, with
// their lines of --help.
#include "display_table.h"
#include "platform_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "display_module.h"
#include "../system/help.h"
#include "../recording/record.h"
#include "../system/say.h"

extern const Display window_display, terminal_display, headless_display, web_display;

namespace {

struct DisplayRow {
    const char *name;
    const char *what;        // for --help
    bool automatic;          // --display=auto tries it
    bool terminal_only;      // auto tries it only where standard input and output are terminals
    const char *option;      // the name of the display's own option, if it has one
    const char *value;       // what --help calls the option's value
    const Display *display;  // built into the program
    const char *module;      // or the file of its module, which defines NAME_display
    const char *package;     // the Debian package of the module's libraries
    // The environment variables one of which must name where it shows (a
    // window system), null-ended, or null; and what is said when none does,
    // before its module is looked for.
    const char *const *environment;
    const char *unnamed;
};

const char *const window_systems[] = {"DISPLAY", "WAYLAND_DISPLAY", nullptr};

// Each display's CMake block gives its row the Display (CLIPDEMO_NAME_DISPLAY)
// or its module's file and package (CLIPDEMO_NAME_MODULE, _PACKAGE); all
// null when it leaves the display out.
const DisplayRow display_table[] = {
    // Auto leaves the rest to the display's open: the window opens only where
    // a window system is reachable, the web page is always there.
    {"window", "a desktop window (X11 or Wayland)", true, false, nullptr, nullptr, CLIPDEMO_WINDOW_DISPLAY,
     CLIPDEMO_WINDOW_MODULE, CLIPDEMO_WINDOW_PACKAGE, window_systems,
     "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are unset)"},
    {"terminal", "the picture in this terminal", true, true, "terminal", "MODE", CLIPDEMO_TERMINAL_DISPLAY,
     CLIPDEMO_TERMINAL_MODULE, CLIPDEMO_TERMINAL_PACKAGE, nullptr, nullptr},
    {"headless", "no screen; each byte of standard input is a key", false, false, nullptr, nullptr,
     CLIPDEMO_HEADLESS_DISPLAY, CLIPDEMO_HEADLESS_MODULE, CLIPDEMO_HEADLESS_PACKAGE, nullptr, nullptr},
    {"web", "the screen on the canvas of this web page", true, false, nullptr, nullptr, CLIPDEMO_WEB_DISPLAY,
     CLIPDEMO_WEB_MODULE, CLIPDEMO_WEB_PACKAGE, nullptr, nullptr},
};

// The build has the display, in the program or as a module.
bool built(const DisplayRow &row) { return row.display || row.module; }

// The row's Display: built in, or loaded from its module now; null when the
// environment names nowhere for it to show, which is said first, since a
// missing library is no matter then.
const Display *display_of(const DisplayRow &row, char *why, size_t why_size) {
    bool named = !row.environment;
    for (const char *const *v = row.environment; v && *v; ++v) {
        const char *value = getenv(*v);
        named |= value && *value;
    }
    if (!named) {
        snprintf(why, why_size, "%s", row.unnamed);
        return nullptr;
    }
    if (row.display) return row.display;
    return load_display_module(row.module, (std::string(row.name) + "_display").c_str(), row.package, why, why_size);
}

const DisplayRow *chosen;  // set by --display; null means auto
const Display *used;       // set by platform_use, before chosen

// The names of the displays built in that fit, as "a, b or c".
std::string built_names(bool (*fits)(const DisplayRow &)) {
    std::vector<const char *> names;
    for (const DisplayRow &row : display_table)
        if (built(row) && fits(row)) names.push_back(row.name);
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i)
        joined += std::string(i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return joined;
}

bool any(const DisplayRow &) { return true; }
bool automatic(const DisplayRow &row) { return row.automatic; }

// The layer's options, and the displays' own.
std::vector<const char *> option_names() {
    std::vector<const char *> names = {"display", "record"};
    for (const DisplayRow &row : display_table)
        if (row.option) names.push_back(row.option);
    names.push_back(nullptr);
    return names;
}

const std::vector<const char *> options = option_names();

}  // namespace

const Display *open_display(char *why, size_t why_size) {
    char reason[512];
    if (used || chosen) {
        if (!used && !built(*chosen)) {
            snprintf(why, why_size, "the %s display is not built into this program", chosen->name);
            return nullptr;
        }
        const Display *d = used ? used : display_of(*chosen, reason, sizeof reason);
        if (d && d->open(reason, sizeof reason)) return d;
        snprintf(why, why_size, "the %s display cannot open: %s", used ? used->name : chosen->name, reason);
        return nullptr;
    }
    std::string all = "no display available";
    for (const DisplayRow &row : display_table) {
        if (!row.automatic || !built(row)) continue;
        const Display *d = nullptr;
        if (row.terminal_only && !(isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)))
            snprintf(reason, sizeof reason, "not a terminal");
        else if ((d = display_of(row, reason, sizeof reason)) && d->open(reason, sizeof reason))
            return d;
        all += std::string("; ") + row.name + ": " + reason;
    }
    snprintf(why, why_size, "%s (choose one with --display=%s)", all.c_str(), built_names(any).c_str());
    return nullptr;
}

const char *const *const platform_options = options.data();

const char *platform_features(void) {
    static std::string features;
    if (!features.empty()) return features.c_str();
    for (const DisplayRow &row : display_table)
        if (built(row)) features += std::string(features.empty() ? "" : " ") + row.name;
    if (record_built) features += " record";
    return features.c_str();
}

const char *platform_usage(void) {
    static std::string usage;
    if (!usage.empty()) return usage.c_str();
    std::string displays = "where to show the screen: one of these, or auto (the default)\nfor the first of " +
                           built_names(automatic) + " that can open:";
    for (const DisplayRow &row : display_table) {
        if (!built(row)) continue;
        char line[160];
        snprintf(line, sizeof line, "\n  %-9s %s", row.name, row.what);
        displays += line;
    }
    usage = help_entry("--display=NAME", displays.c_str()) + record_usage();
    for (const DisplayRow &row : display_table)
        if (row.option && row.display)
            usage += help_entry(("--" + std::string(row.option) + "=" + row.value).c_str(), row.display->option_usage);
    return usage.c_str();
}

int platform_option(const char *name, const char *value) {
    if (!strcmp(name, "display")) {
        if (!strcmp(value, "auto")) {
            chosen = nullptr;
            return 1;
        }
        for (const DisplayRow &row : display_table)
            if (!strcmp(row.name, value)) {
                chosen = &row;
                return 1;
            }
        say("unknown display '%s' in --display=%s (see --help)", value, value);
        return -1;
    }
    if (!strcmp(name, "record")) {
        char why[RECORD_WHY_SIZE];
        int taken = record_option(value, why, sizeof why);
        if (taken > 0) return 1;
        say("%s", why);
        return taken < 0 ? -2 : -1;
    }
    for (const DisplayRow &row : display_table)
        if (row.option && !strcmp(name, row.option)) {
            if (row.display) return row.display->option(value);
            say("--%s is not built in: the %s display is not built into this program", row.option, row.name);
            return -1;
        }
    return -1;
}

void platform_use(const Display *d) { used = d; }
