// Running another program for --check: "/bin/sh -c COMMAND" with a text on
// its standard input and its standard output read back, within a time and
// a size, and nothing it started left behind.
//
// The command is the user's own, as typed on clipdemo's command line; what
// the program is given travels only through its standard input. The shell
// runs in a process group of its own, with every signal's default action
// and an empty signal mask, and inherits no descriptor of clipdemo's but
// its standard input and output (the pipes) and its standard error.
//
// It runs under a keeper, a process of clipdemo's made for the run, which
// is the shell's parent and a child subreaper (Linux's PR_SET_CHILD_SUBREAPER):
// whatever the command starts stays the keeper's descendant, in the
// background, in a session of its own (setsid) or orphaned by a double
// fork. At the run's end the keeper kills the shell's process group and
// then every descendant, again and again until none is left (a fork bomb
// too), reaping each; then it ends. The keeper ignores the signals of the
// terminal and of kill(1), and ends its run when clipdemo tells it or when
// clipdemo is gone, however it ended (SIGKILL too). Only a process that
// kills the keeper itself with SIGKILL can leave descendants behind, which
// then go to init; where the kernel refuses a subreaper, the process group
// is what is killed.
//
// The caller must be single-threaded: the keeper is a fork of it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// How a run ended: its answer taken (the shell exited with status 0 and
// its output ended within the limits), a failure said in words, or stopped
// by one of the caller's descriptors. Three failures are told apart, for
// they say the same of every run: the shell's statuses 127 (the command
// not found) and 126 (found but not executable), and no answer in time.
enum CommandEnd { CommandAnswered, CommandFailed, CommandNotFound, CommandNotExecutable, CommandLate, CommandStopped };

// Shows and hides a line that the caller keeps on the terminal (a progress
// line), around the command's standard error passed on.
struct ErrorRelay {
    void (*hide)(void *context);
    void (*show)(void *context);
    void *context;
};

struct CommandRun {
    int timeout_ms;  // from the start to the output's last byte, whoever holds the pipe
    size_t limit;    // bytes of standard output at most
    // Readable descriptors end the run at once (nothing is read from them):
    // a quit signal's pipe, the parent's end.
    std::vector<int> stops;
    // Null: the command's standard error is clipdemo's own. Else it goes to
    // a pipe whose bytes are written to clipdemo's standard error as they
    // come, the caller's line hidden before and shown again whenever the
    // command's own stands at a line's start; an unfinished last line is
    // finished at the end.
    const ErrorRelay *relay;
};

// Runs command with input on its standard input, which is then closed, and
// keeps its standard output in *out: the answer is taken once the shell
// has exited and the output has ended. Before returning, in every case,
// every process the command started is ended, and the terminal on standard
// input, when it is one, gets back the modes it had at the start. On a
// failure, why says it in one line: "exited with status 3", "was
// ended by signal 11 (Segmentation fault)", "gave no answer within 5 s",
// "wrote more than 1 MB", why it could not start, .... *out holds what
// came before the end in every case. SIGPIPE is ignored and SIGCHLD has
// its default action while it runs.
CommandEnd run_command(const char *command, const std::string &input, const CommandRun &run, std::string *out,
                       std::string *why);

// A descriptor that becomes readable once this process's parent has ended
// (a pidfd), for CommandRun's stops; -1 where the system has none.
int parent_end(void);
