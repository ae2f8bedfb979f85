// Running another program for --check: "/bin/sh -c COMMAND" with a text on
// its standard input and its standard output read back, within a time and
// a size.
//
// The command is the user's own, as typed on clipdemo's command line; what
// the program is given travels only through its standard input. It runs in
// a process group of its own, with the signals' default actions and an
// empty signal mask, and inherits no descriptor of clipdemo's but its
// standard input and output (the pipes) and its standard error, which stays
// clipdemo's: a student's own messages show up where they would have
// without clipdemo. At the end the whole group is killed, so that nothing
// the command started in the background outlives it, and the shell is
// reaped. A write to a program that stopped reading fails quietly, without
// SIGPIPE.
#pragma once

#include <cstddef>
#include <string>

// Runs command with input on its standard input, which is then closed, and
// keeps its standard output in *out. Returns 1 when the command exits with
// status 0 within timeout_ms milliseconds and writes at most limit bytes;
// else 0, with the reason in why as one line: "exited with status 3",
// "was ended by signal 11 (Segmentation fault)", "gave no answer within
// 5 s", "wrote more than 1048576 bytes", or why it could not start. *out
// holds what came before the end in every case.
int run_command(const char *command, const std::string &input, int timeout_ms, size_t limit, std::string *out,
                char *why, size_t why_size);
