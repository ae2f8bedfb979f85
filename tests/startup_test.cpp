// The program started away from its build directory: where it finds its
// driver file, and how a failure to open the screen reads on a terminal, in
// a pipe and in a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "displays_built.h"
#include "program.h"

namespace {

const std::string no_vga = "\n Can't open VGA graphics mode!";
const std::string one_cycle = "\r\r\r\r\r\033";

std::string shipped() {
    std::ifstream f(std::string(CLIPDEMO_SOURCE_DIR) + "/data/vga.drv", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_file(const std::string &path, const std::string &text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// An installed tree under a fresh root: root/bin/clipdemo and, unless
// without_driver, root/share/clipdemo/vga.drv.
struct Installed {
    std::string root = temp_dir(), exe = copy_program(root + "/bin");
    explicit Installed(bool without_driver = false) {
        if (!without_driver) write_file(root + "/share/clipdemo/vga.drv", shipped());
    }
};

TEST(Startup, TheDriverFileIsFoundFromTheProgramsOwnPath) {
    struct Case {
        const char *layout;
        std::string exe;
    };
    std::string build = temp_dir(), linked = temp_dir() + "/clipdemo";
    std::string beside = copy_program(build);
    write_file(build + "/vga.drv", shipped());
    ASSERT_EQ(0, symlink(CLIPDEMO_EXE, linked.c_str()));
    Installed installed;
    for (const Case &c : {Case{"beside the program, as in a build directory", beside},
                          Case{"in share/clipdemo, as installed", installed.exe},
                          Case{"through a symbolic link to the build's program", linked}}) {
        // A relative --record directory lies in the directory started from.
        std::string cwd = temp_dir();
        Outcome r = run_program({"--display=headless", "--record=steps"}, one_cycle, cwd, c.exe);
        EXPECT_EQ(0, r.status) << c.layout << ": " << r.err;
        EXPECT_EQ("", r.err) << c.layout;
        EXPECT_TRUE(std::filesystem::exists(cwd + "/steps/0005.png")) << c.layout;
    }
}

TEST(Startup, ADriverFileInTheCurrentDirectoryWins) {
    Installed installed;
    std::string cwd = temp_dir();
    std::string text = shipped();
    size_t white = text.find("colour 15 FFFFFF");
    ASSERT_NE(std::string::npos, white);
    write_file(cwd + "/vga.drv", text.replace(white, 16, "colour 15 123456"));
    Outcome r = run_program({"--display=headless", "--record=steps"}, "\033", cwd, installed.exe);
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(0x123456u, read_png(cwd + "/steps/0001.png").at(0, 0)) << "the background in the edited white";

    // A damaged copy there stops the program rather than being passed over,
    // and the reason names it by its full path.
    write_file(cwd + "/vga.drv", "");
    r = run_program({"--display=headless"}, "\033", cwd, installed.exe);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(no_vga, r.out);
    EXPECT_EQ("clipdemo: driver file " + cwd + "/vga.drv is empty\n", r.err);
}

// For in_child: the program runs as an ordinary user, for whom a
// directory's permissions count (they do not for root).
void as_ordinary_user() {
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(125);
}

// A current directory that cannot be searched holds no copy to read: the
// installed file is used, and without one the reason says why the current
// directory was passed over.
TEST(Startup, ACurrentDirectoryThatCannotBeSearchedIsPassedOver) {
    for (bool with_driver : {true, false}) {
        Installed installed(!with_driver);
        std::string cwd = temp_dir();
        write_file(cwd + "/vga.drv", "");  // damaged, and out of reach
        ASSERT_EQ(0, chmod(installed.root.c_str(), 0755));
        ASSERT_EQ(0, chmod(cwd.c_str(), 0644));
        Outcome r = run_program({"--display=headless"}, "\033", cwd, installed.exe, as_ordinary_user);
        if (with_driver) {
            EXPECT_EQ(0, r.status) << r.err;
            EXPECT_EQ("", r.err);
        } else {
            EXPECT_EQ(1, r.status);
            EXPECT_EQ("clipdemo: driver file vga.drv is missing from " + installed.root + "/bin and " + installed.root +
                          "/share/clipdemo, and the current directory (" + cwd + ") cannot be searched\n",
                      r.err);
        }
    }
}

TEST(Startup, WithoutTheDriverFileTheReasonNamesEveryPlaceLookedIn) {
    Installed installed(true);
    std::string cwd = temp_dir();
    Outcome r = run_program({"--display=headless"}, "\033", cwd, installed.exe);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(no_vga, r.out) << "standard output keeps its text byte for byte";
    EXPECT_EQ("clipdemo: driver file vga.drv is missing from the current directory (" + cwd + "), " +
                  installed.root + "/bin and " + installed.root + "/share/clipdemo\n",
              r.err);
}

// The reason of a failure comes after the message, on a line of its own,
// wherever the two streams go; only a terminal that can be cleared is.
TEST(Startup, TheReasonOfAFailureIsTheLastLineShown) {
    Installed installed(true);
    std::string cwd = temp_dir();
    const std::string reason = "clipdemo: driver file vga.drv is missing from the current directory (" + cwd +
                               "), " + installed.root + "/bin and " + installed.root + "/share/clipdemo";
    const std::string shown = "\r\n Can't open VGA graphics mode!\r\n";  // through the terminal's line ends
    const std::string clear = "\033[H\033[2J";                          // xterm's in tests/terminals.ti
    struct Case {
        const char *streams;
        const char *term;
        bool err_on_terminal;
        std::string out, err;
    } cases[] = {
        {"both on an xterm", "xterm", true, clear + shown + reason + "\r\n", ""},
        {"both on a dumb terminal", "dumb", true, shown + reason + "\r\n", ""},
        {"both on a terminal without TERM", nullptr, true, shown + reason + "\r\n", ""},
        {"both on a terminal the database does not know", "no-such-terminal", true, shown + reason + "\r\n", ""},
        {"output on an xterm, error in a pipe", "xterm", false, clear + shown, reason + "\n"},
    };
    for (const Case &c : cases) {
        Outcome r = run_on_terminal(installed.exe, {"--display=headless"}, cwd, c.term, c.err_on_terminal);
        EXPECT_EQ(1, r.status) << c.streams;
        EXPECT_EQ(c.out, r.out) << c.streams;
        EXPECT_EQ(c.err, r.err) << c.streams;
    }

    // Both into one pipe, as with 2>&1: the message's bytes unchanged, the
    // reason on a line of its own after them.
    setenv("TERM", "xterm", 1);
    Outcome r = run_program({"-c", "exec \"$0\" --display=headless 2>&1", installed.exe}, "", cwd, "/bin/sh");
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(no_vga + "\n" + reason + "\n", r.out);
}

TEST(Startup, NoDisplayReadsLikeAnyOtherFailure) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Outcome r = run_on_terminal(CLIPDEMO_EXE, {"--display=window"}, CLIPDEMO_BUILD_DIR, "dumb", true);
    EXPECT_EQ(1, r.status);
    ASSERT_EQ(0u, r.out.find("\r\n Can't open VGA graphics mode!\r\nclipdemo: ")) << r.out;
    EXPECT_EQ(3, std::count(r.out.begin(), r.out.end(), '\n')) << "the reason in one line: " << r.out;
    EXPECT_EQ("\r\n", r.out.substr(r.out.size() - 2)) << "the shell's prompt starts on a fresh line";
}

using DisplayRefusal = WithWindowDisplay;
using TerminalRefusal = WithTerminalDisplay;

// Under Wayland without XDG_RUNTIME_DIR, where a relative WAYLAND_DISPLAY's
// socket lies, the refusal is the program's one line: the library's own is
// never reached.
TEST_F(DisplayRefusal, WaylandWithoutItsRuntimeDirectoryIsOneLine) {
    unsetenv("DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    Outcome r = run_program({"--display=window"}, "");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("clipdemo: the window display cannot open: cannot reach WAYLAND_DISPLAY=wayland-0: XDG_RUNTIME_DIR, "
              "where its socket lies, is unset\n",
              r.err);
}

// The terminal display names what is wrong with TERM: unset, or dumb.
TEST_F(TerminalRefusal, TermUnsetOrDumbIsSaid) {
    struct {
        const char *term, *reason;
    } cases[] = {
        {nullptr, "TERM is not set: it names the terminal to draw on, as in TERM=xterm-256color"},
        {"", "TERM is not set: it names the terminal to draw on, as in TERM=xterm-256color"},
        {"dumb", "TERM=dumb names a terminal that cannot show a picture"},
    };
    for (const auto &c : cases) {
        Outcome r = run_on_terminal(CLIPDEMO_EXE, {"--display=terminal"}, CLIPDEMO_BUILD_DIR, c.term, false);
        EXPECT_EQ(1, r.status) << (c.term ? c.term : "unset");
        EXPECT_EQ(std::string("clipdemo: the terminal display cannot open: ") + c.reason + "\n", r.err)
            << (c.term ? c.term : "unset");
    }
}

}  // namespace
