// The text screen: clearing it, and the reason of a failed start, kept for
// the end of the program.
#include "text_screen.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#ifdef CLIPDEMO_TINFO
#include <term.h>
#endif
#include <unistd.h>

#include "graphics.h"
#include "../system/say.h"

namespace {

std::string failure;

#ifdef CLIPDEMO_TINFO
int put_stdout(int c) { return putchar(c); }
#endif

// The program's failure text ends without a line end: the reason gets a line
// of its own. On a terminal the line end goes to standard output; into a
// pipe or a file standard output keeps its text byte for byte, and the line
// end goes before the reason when standard error is the same file.
void write_failure() {
    if (failure.empty()) return;
    fflush(stdout);
    struct stat out, err;
    bool same = fstat(STDOUT_FILENO, &out) == 0 && fstat(STDERR_FILENO, &err) == 0 && out.st_dev == err.st_dev &&
                out.st_ino == err.st_ino;
    bool on_terminal = isatty(STDOUT_FILENO);
    if (on_terminal) {
        fputc('\n', stdout);
        fflush(stdout);
    }
    if (same && !on_terminal) fputc('\n', stderr);
    say("%s", failure.c_str());
}

}  // namespace

void keep_failure(const char *why) {
    static bool registered = atexit(write_failure) == 0;
    if (registered) failure = why;
    else say("%s", why);
}

void forget_failure(void) { failure.clear(); }

// Only a terminal that can be cleared: standard output a terminal whose TERM
// the terminal database knows with a clear sequence ("dumb" has none). A
// build without the database leaves the text screen as it is.
void clrscr(void) {
#ifdef CLIPDEMO_TINFO
    const char *term = getenv("TERM");
    int found = 0;  // 1 when the database has the terminal
    if (!isatty(STDOUT_FILENO) || !term || !*term) return;
    setupterm(term, STDOUT_FILENO, &found);
    if (found != 1) return;
    const char *sequence = tigetstr("clear");
    if (sequence && sequence != (const char *)-1) tputs(sequence, 1, put_stdout);
    del_curterm(cur_term);
#endif
}
