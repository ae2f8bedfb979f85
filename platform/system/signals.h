// The signals: the quit signals, which end the program at its next key wait
// through a pipe that the displays wait on; the fatal ones, before which a
// display puts the terminal back; and installing and putting back signal
// handlers, for the screen's life and the displays.
#pragma once

#include <csignal>
#include <cstddef>

// Sets handler for each of the signals that is not ignored (a signal ignored
// at start, as in a background job or under nohup, stays ignored), keeping
// the actions before in saved, one for each signal; with restart, a call the
// signal interrupts goes on, else it fails with EINTR.
void catch_signals(const int *sigs, size_t n, void (*handler)(int), struct sigaction *saved, bool restart);
// Puts back the actions that catch_signals kept.
void release_signals(const int *sigs, size_t n, const struct sigaction *saved);

// For a handler that wakes a poll: writes the signal's number as one byte
// to fd, the write end of a non-blocking pipe (a full one already holds a
// wake). Safe in a signal handler; errno is kept.
void signal_to_pipe(int fd, int sig);

// While a display holds the terminal: every signal whose default action ends
// the program, but the quit signals (SIGINT, SIGTERM, SIGHUP), first
// calls restore, which must be safe in a signal handler, then takes its
// course as before: status, core dump and all.
void restore_on_fatal_signals(void (*restore)(void));
void release_fatal_signals(void);

// The quit signals, SIGINT, SIGTERM and SIGHUP, while a display is open:
// their handler writes the signal's number as one byte into a pipe, whose
// read end a display's key() waits on beside its keys. They are taken by
// the main thread and interrupt what it waits on; from the first, standard
// output, unless it is a file, is /dev/null, so that the trace cannot hold
// the end back.
//
// Catches them, making the pipe at the first call.
void catch_quit_signals(void);
// Puts back the actions they had before.
void release_quit_signals(void);
// The pipe's read end; -1 when it could not be made.
int signal_fd(void);
// The number of a quit signal caught and not yet taken from the pipe, else 0.
int take_quit_signal(void);
// The last quit signal caught, else 0: set in its handler before the byte
// goes into the pipe.
int quit_signal_caught(void);

// An end where the program stands, for a display whose window system is gone
// or whose close never returns: the ending set here (the screen's life
// sets one that gives what was recorded its name) ends the program with
// status, or with 1 and a line on stderr when it fails; without one, _exit.
// Safe in a signal handler, as the ending must be.
void set_sudden_end(void (*ending)(int status));
[[noreturn]] void end_suddenly(int status);
