// Runs the clipdemo executable as a viewer would, and reads what it records.
#pragma once

#include <string>
#include <vector>

// The keys of one cycle that end the program: Enter at five waits, Esc at the last.
inline const std::string one_cycle = "\r\r\r\r\r\033";
// The keys of n cycles that end the program: Enter at every wait but the last.
inline std::string cycles(int n) { return std::string(6 * n - 1, '\r') + '\033'; }
// The polygon of the worked example, as an argument.
inline const std::string worked = "--polygon=200,100 300,200 250,164 200,250 120,250 120,100";

struct Outcome {
    int status;  // exit status, or 128 + signal number
    std::string out, err;
};

// Starts clipdemo (or exe) with these arguments in directory dir (the build
// directory by default), writes keys to its standard input, closes it, and
// waits for the end. in_child, when given, runs in the child just before the
// program starts: to change its limits or standard streams.
Outcome run_program(const std::vector<std::string> &args, const std::string &keys,
                    const std::string &dir = CLIPDEMO_BUILD_DIR, const std::string &exe = CLIPDEMO_EXE,
                    void (*in_child)() = nullptr);

// Runs exe in dir with standard output on a pseudo-terminal of its own,
// standard input from /dev/null and TERM set to term (unset for null).
// Standard error goes to the same terminal, or when !err_on_terminal to a
// pipe. out is what the terminal received, with its line ends as \r\n.
Outcome run_on_terminal(const std::string &exe, const std::vector<std::string> &args, const std::string &dir,
                        const char *term, bool err_on_terminal);

// A program left running, its standard input open for keys; its output goes
// to out (/dev/null when -1), its standard error to a pipe.
struct Running {
    int pid;
    int keys;  // write end of its standard input
    int err;   // read end of its standard error
};
Running start_program(const std::vector<std::string> &args, const std::string &dir = CLIPDEMO_BUILD_DIR,
                      int out = -1);
// Closes its standard input and waits for its end; returns the exit status,
// and what it wrote on standard error in err when given.
int wait_program(Running &running, std::string *err = nullptr);

// A copy of the program in dir (made when missing), without its driver file;
// returns its path.
std::string copy_program(const std::string &dir);

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned> rgb;  // 0xRRGGBB per pixel, row by row
    unsigned at(int x, int y) const { return rgb[y * width + x]; }
};

// Reads a PNG file, or one held in memory; an empty picture when it cannot be read.
Picture read_png(const std::string &path);
Picture read_png_data(const std::string &data);

// A fresh empty directory under the system's temporary directory.
std::string temp_dir();

// The terminals the tests name, tests/terminals.ti, compiled with tic into a
// temporary directory once per test program, which TERMINFO then names for
// every program it starts: the terminal database reads it before the host's,
// so no test depends on the terminals a machine happens to describe.
void use_test_terminals();

// The lines of a text, without their line feeds.
std::vector<std::string> lines_of(const std::string &text);

// Whether line is one of those --explain writes after a cycle's last side:
// "pieces: ", "piece K: ", "bridges: " or "area: ".
bool lesson_line(const std::string &line);

// The number of files in dir whose names end in .png; -1 when it cannot be read.
int count_pngs(const std::string &dir);

// For in_child: the program's standard output goes to /dev/full, where every
// write fails as on a full disk.
void output_to_dev_full();

// For in_child: the program's writes beyond 2048 bytes fail with EFBIG, as on
// a full disk.
void small_files();
