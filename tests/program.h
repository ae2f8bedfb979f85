// Runs the clipdemo executable as a viewer would, and reads what it records.
#pragma once

#include <string>
#include <vector>

struct Outcome {
    int status;  // exit status, or 128 + signal number
    std::string out, err;
};

// Starts clipdemo (or exe) with these arguments in directory dir (the build
// directory by default), writes keys to its standard input, closes it, and
// waits for the end.
Outcome run_program(const std::vector<std::string> &args, const std::string &keys,
                    const std::string &dir = CLIPDEMO_BUILD_DIR, const std::string &exe = CLIPDEMO_EXE);

// Runs exe in dir with standard output on a pseudo-terminal of its own,
// standard input from /dev/null and TERM set to term (unset for null).
// Standard error goes to the same terminal, or when !err_on_terminal to a
// pipe. out is what the terminal received, with its line ends as \r\n.
Outcome run_on_terminal(const std::string &exe, const std::vector<std::string> &args, const std::string &dir,
                        const char *term, bool err_on_terminal);

// A program left running, its standard input open for keys; its output goes
// to /dev/null.
struct Running {
    int pid;
    int keys;  // write end of its standard input
};
Running start_program(const std::vector<std::string> &args, const std::string &dir = CLIPDEMO_BUILD_DIR);
// Closes its standard input and waits for its end; returns the exit status.
int wait_program(Running &running);

// A copy of the program in dir (made when missing), without its driver file;
// returns its path.
std::string copy_program(const std::string &dir);

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned> rgb;  // 0xRRGGBB per pixel, row by row
    unsigned at(int x, int y) const { return rgb[y * width + x]; }
};

// Reads a PNG file; an empty picture when it cannot be read.
Picture read_png(const std::string &path);

// A fresh empty directory under the system's temporary directory.
std::string temp_dir();
