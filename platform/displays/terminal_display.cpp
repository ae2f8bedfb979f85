// The terminal display: the screen drawn on the controlling terminal in the
// frames of terminal_frame.h, and keys decoded from the terminal's bytes;
// what the terminal can show it is asked at start. Here are the terminal's
// input and output: raw mode, the questions, keys, suspending and resizing.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "display.h"
#include "../terminal/kept_output.h"
#include "raw_mode.h"
#include "../system/signals.h"
#include "../terminal/terminal_frame.h"
#include "../terminal/terminal_input.h"
#include "../terminal/terminal_mode.h"
// Last: it defines the names of terminfo capabilities as macros.
#include <term.h>

extern char **environ;

namespace {

// Everything the display knows and keeps, from open to close.
struct Terminal {
    TerminalChoice choice;  // by --terminal
    int tty = -1;           // the controlling terminal, /dev/tty, in non-blocking mode
    termios saved;          // its settings before the program
    volatile sig_atomic_t entered;   // raw mode, alternate screen, hidden cursor in force
    volatile sig_atomic_t kitty;     // kitty images may be on the screen
    // A quit signal came: the key wait ends the program, and nothing sent waits
    // for a terminal that does not read any more.
    volatile sig_atomic_t quitting;
    int wake_pipe[2] = {-1, -1};  // SIGWINCH, SIGTSTP and SIGCONT, one byte each

    InputDecoder decoder;
    KeyQueue keys;         // decoded and not yet returned, in the order typed
    bool ended;            // the terminal gave end of file or hung up
    timespec last_byte;    // when the latest byte came, for the Esc wait

    TerminalFrame frame;
};

Terminal term;

const char enter_seq[] = "\033[?1049h\033[?25l\033[H\033[2J";
// The alternate screen is cleared before it is left: tmux shows part of it
// on the main screen after a resize otherwise.
const char leave_seq[] = "\033[0m\033[H\033[2J\033[?25h\033[?1049l";

// Sends the bytes, waiting while the terminal does not take them; but once a
// quit signal has come nothing waits, and what the terminal does not take
// at once is dropped. Safe in a signal handler.
void send(const char *s, size_t n) {
    while (n > 0) {
        ssize_t w = write(term.tty, s, n);
        if (w > 0) {
            s += w, n -= w;
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno == EAGAIN && !term.quitting) {
            pollfd fds[2] = {{term.tty, POLLOUT, 0}, {signal_fd(), POLLIN, 0}};
            if (poll(fds, fds[1].fd < 0 ? 1 : 2, -1) > 0 && fds[1].revents) term.quitting = 1;
            continue;
        }
        return;  // the terminal is gone, or does not read while the program quits
    }
}

// Safe in a signal handler: only write, poll and tcsetattr.
void leave() {
    if (!term.entered) return;
    term.entered = 0;
    if (term.kitty) send(kitty_delete, strlen(kitty_delete));
    send(leave_seq, sizeof leave_seq - 1);
    tcsetattr(term.tty, TCSAFLUSH, &term.saved);
}

// Raw input without echo; Ctrl-C and the other signal keys still signal.
void enter() {
    termios raw = raw_mode(term.saved);
    tcsetattr(term.tty, TCSADRAIN, &raw);  // keeps the keys typed ahead
    send(enter_seq, sizeof enter_seq - 1);
    term.entered = 1;
}

// Window size, Ctrl-Z and continuing after it wake key() through a pipe.
const int wake_signals[] = {SIGWINCH, SIGTSTP, SIGCONT};
struct sigaction wake_saved[std::size(wake_signals)];

void on_wake(int sig) { signal_to_pipe(term.wake_pipe[1], sig); }

long long ms_since(const timespec &t) {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - t.tv_sec) * 1000LL + (now.tv_nsec - t.tv_nsec) / 1000000;
}

// Decodes what the terminal has sent, waiting for it up to timeout_ms.
void read_terminal(int timeout_ms) {
    pollfd fd = {term.tty, POLLIN, 0};
    if (poll(&fd, 1, timeout_ms) <= 0) return;
    unsigned char buf[4096];
    ssize_t got = read(term.tty, buf, sizeof buf);
    if (got > 0) {
        for (ssize_t i = 0; i < got; ++i) input_feed(term.decoder, buf[i], term.keys);
        clock_gettime(CLOCK_MONOTONIC, &term.last_byte);
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        term.ended = true;  // end of file or hang-up
    }
}

// How long a terminal that answers nothing holds up the start.
enum { ANSWER_WAIT_MS = 100 };

const char name_question[] = "\033[>0q";                            // name and version
const char kitty_question[] = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\";  // kitty graphics
const char questions[] =
    "\033[16t\033[14t"                            // cell and text area in pixels
    "\033[?2;4;0S"                                // the largest sixel image
    "\033[48;2;1;2;3m\033P$qm\033\\\033[0m"       // is a 24-bit colour kept?
    "\033[c";                                     // primary device attributes

// Asks the terminal what it is and can do. Every terminal answers the last
// question, its primary device attributes, and answers in order, so once
// that answer is in, all are. Keys typed meanwhile are kept. A multiplexer
// is not asked of kitty graphics, whose question it takes for a title.
void ask_terminal() {
    send(name_question, sizeof name_question - 1);
    if (!terminal_multiplexed(getenv("TMUX"), getenv("STY"), getenv("TERM")))
        send(kitty_question, sizeof kitty_question - 1);
    send(questions, sizeof questions - 1);
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    while (!term.decoder.answers.attributes && !term.ended) {
        long long left = ANSWER_WAIT_MS - ms_since(start);
        if (left <= 0) break;
        read_terminal((int)left);
    }
}

TerminalSize terminal_size() {
    winsize ws = {};
    if (ioctl(term.tty, TIOCGWINSZ, &ws) != 0 || !ws.ws_col || !ws.ws_row) ws = winsize{24, 80, 0, 0};
    return TerminalSize{ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

// What the terminal answers, terminfo says, the program knows of the
// terminal's name, and the environment, for the mode.
TerminalFacts gather_facts() {
    TerminalFacts f = {};
    const TerminalChoice &c = term.choice;
    if (c.graphics == MODE_AUTO || c.colours == MODE_AUTO) ask_terminal();
    f.answers = term.decoder.answers;
    f.size = terminal_size();
    f.colorterm = getenv("COLORTERM");
    int found = 0;  // 1 when terminfo has the terminal
    if (setupterm(getenv("TERM"), term.tty, &found) == 0) {
        f.terminfo_colours = tigetnum("colors");  // negative when it has none
        del_curterm(cur_term);
    }
    f.in_terminfo = found == 1;
    f.known = terminal_known(environ);
    locale_t l = newlocale(LC_CTYPE_MASK, "", (locale_t)0);
    f.utf8 = l && !strcmp(nl_langinfo_l(CODESET, l), "UTF-8");
    if (l) freelocale(l);
    return f;
}

// Everything on the terminal, as far as it changed since it was last drawn.
void draw() {
    if (!term.entered) return;
    std::string out = frame_update(term.frame, terminal_layout(terminal_size(), term.frame.mode));
    send(out.data(), out.size());
}

// Ctrl-Z: the terminal as it was while the program is stopped, then back.
void suspend() {
    leave();
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    // Continued: the settings may have changed meanwhile.
    const int tstp[] = {SIGTSTP};
    struct sigaction dfl;
    catch_signals(tstp, 1, on_wake, &dfl, true);
    tcgetattr(term.tty, &term.saved);
    enter();
}

int open_terminal(char *why, size_t why_size) {
    const char *name = getenv("TERM");
    if (!name || !*name) {
        snprintf(why, why_size, "TERM is not set: it names the terminal to draw on, as in TERM=xterm-256color");
        return 0;
    }
    if (!strcmp(name, "dumb")) {
        snprintf(why, why_size, "TERM=dumb names a terminal that cannot show a picture");
        return 0;
    }
    term.tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (term.tty < 0) {
        snprintf(why, why_size, "no controlling terminal (/dev/tty)");
        return 0;
    }
    if (tcgetattr(term.tty, &term.saved) != 0 || pipe2(term.wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        snprintf(why, why_size, "cannot take over the terminal");
        close(term.tty);
        term.tty = -1;
        return 0;
    }
    term.decoder = input_decoder(term.saved.c_cc[VEOF]);
    term.keys.clear();
    term.ended = false;
    term.quitting = 0;
    term.kitty = 0;
    restore_on_fatal_signals(leave);
    catch_signals(wake_signals, std::size(wake_signals), on_wake, wake_saved, true);
    keep_terminal_output();
    enter();
    TerminalMode mode = terminal_mode(gather_facts(), term.choice);
    term.kitty = mode.graphics == KITTY;
    frame_start(term.frame, mode);
    return 1;
}

void present_terminal(const Screen *screen) {
    frame_screen(term.frame, screen);
    draw();
}

int key_terminal(void) {
    for (;;) {
        if (!term.keys.empty()) return next_key(term.keys);
        if (term.ended) return KEY_END;
        int timeout = -1;
        if (input_pending(term.decoder)) timeout = (int)std::max(0LL, ESC_WAIT_MS - ms_since(term.last_byte));
        pollfd fds[3] = {{term.tty, POLLIN, 0}, {signal_fd(), POLLIN, 0}, {term.wake_pipe[0], POLLIN, 0}};
        int n = poll(fds, 3, timeout);
        if (n < 0) {
            if (errno == EINTR) continue;
            return KEY_END;
        }
        if (n == 0) {
            input_expire(term.decoder, term.keys);
            continue;
        }
        if (fds[1].revents) {
            term.quitting = 1;
            return KEY_WAKE;
        }
        if (fds[2].revents) {
            unsigned char sigs[16];
            ssize_t got = read(term.wake_pipe[0], sigs, sizeof sigs);
            if (got > 0 && memchr(sigs, SIGTSTP, got)) suspend();
            // After a resize or a stop the terminal may show anything.
            term.frame.fresh = true;
            if (got > 0) draw();
        }
        if (fds[0].revents) read_terminal(0);
    }
}

void close_terminal(void) {
    leave();
    release_signals(wake_signals, std::size(wake_signals), wake_saved);
    release_fatal_signals();
    for (int &fd : term.wake_pipe) close(fd), fd = -1;
    close(term.tty);
    term.tty = -1;
    write_kept_output();
    term.keys.clear();
    frame_start(term.frame, term.frame.mode);
}

const char terminal_usage[] =
    "how the terminal display draws: auto (the default: what the\n"
    "terminal says it can), sixel, kitty, iterm2 or symbols; and\n"
    "after a comma, or alone, the colours of its characters:\n"
    "truecolor, 256, 16 or mono (e.g. --terminal=symbols,256)";

int terminal_option(const char *value) { return terminal_choice(value, term.choice); }

}  // namespace

extern const Display terminal_display = {"terminal",     open_terminal,  present_terminal, key_terminal,
                                         close_terminal, terminal_option, terminal_usage};
