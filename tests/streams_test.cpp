// The program started with standard streams closed, as a careless caller or
// a daemon may start it: nothing of its own may take their place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

// A polygon whose top side leaves more corners than a list holds, so that
// the clipper writes its "cut short" note on standard error.
std::string zigzag() {
    std::string corners;
    for (int i = 0; i < 98; ++i) corners += std::to_string(220 + 2 * i) + (i % 2 ? ",100 " : ",200 ");
    return corners + "419,300";
}

// Exit status of a shell command; 137 when it had to be killed.
int status_of(const std::string &command) {
    std::string line = "cd '" CLIPDEMO_BUILD_DIR "' && timeout -s KILL 20 sh -c '" + command + "'";
    int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ClosedStreams, NeverTakeTheSignalPipesPlace) {
    const std::string exe = "exec \"" CLIPDEMO_EXE "\" --display=headless ";
    const std::string one_cycle = "printf \"\\r\\r\\r\\r\\r\\033\" | ";
    struct Case {
        const char *what;
        std::string command;
        int status;
    } cases[] = {
        // The end of the keys, at once, instead of a wait on the pipe.
        {"no standard input", exe + "<&-", 0},
        // The note goes nowhere instead of into the pipe, where its first
        // byte read as signal 99.
        {"no standard output and error", one_cycle + exe + "--polygon=\"" + zigzag() + "\" >&- 2>&-", 0},
        // The trace fails as a closed standard output does, instead of
        // landing in the pipe.
        {"no standard input and output", exe + "--trace <&- >&-", 1},
    };
    for (const Case &c : cases) EXPECT_EQ(c.status, status_of(c.command)) << c.what << ": " << c.command;
}

}  // namespace
