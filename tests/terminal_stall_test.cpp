// A quit signal while the terminal does not read what the display sends:
// the program ends at once, with the terminal's settings back.
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "displays_built.h"
#include "fake_terminal.h"

namespace {

using TerminalStall = WithTerminalDisplay;

// The program's status, or -1 when it has not ended within limit_ms. Nothing
// of the terminal is read meanwhile.
int status_within(int pid, int limit_ms) {
    for (int waited = 0; waited < limit_ms; waited += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(10000);
    }
    return -1;
}

// A terminal of many large cells, never read: the first frame, sixels of
// 2560 x 1920 pixels, fills what a pseudo-terminal holds and the display
// waits for it to be taken. Each quit signal ends it all the same, with its
// status; the limit of five seconds only stops a test that would hang.
TEST_F(TerminalStall, QuitSignalsEndAStalledTerminal) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        FakeTerminal t({300, 100, 10, 20, "xterm", "", ""}, {"--terminal=sixel,truecolor", "--seed=3"});
        termios raw;
        int waited = 0;
        do {  // until the display has taken the terminal over
            usleep(10000);
            ASSERT_EQ(0, tcgetattr(t.master, &raw));
        } while ((raw.c_lflag & ECHO) && (waited += 10) < 5000);
        ASSERT_FALSE(raw.c_lflag & (ECHO | ICANON)) << "raw mode in force";
        usleep(200000);
        ASSERT_EQ(-1, status_within(t.pid, 10)) << "still sending";
        timespec start, end;
        clock_gettime(CLOCK_MONOTONIC, &start);
        kill(t.pid, sig);
        int status = status_within(t.pid, 5000);
        clock_gettime(CLOCK_MONOTONIC, &end);
        if (status >= 0) t.pid = -1;
        EXPECT_EQ(128 + sig, status) << "signal " << sig;
        RecordProperty("ms_to_end_" + std::to_string(sig),
                       (int)((end.tv_sec - start.tv_sec) * 1000 + (end.tv_nsec - start.tv_nsec) / 1000000));
        termios after;
        ASSERT_EQ(0, tcgetattr(t.master, &after));
        EXPECT_TRUE(after.c_lflag & ECHO) << "signal " << sig;
        EXPECT_TRUE(after.c_lflag & ICANON) << "signal " << sig;
        EXPECT_TRUE(after.c_iflag & ICRNL) << "signal " << sig;
    }
}

}  // namespace
