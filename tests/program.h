// Runs the clipdemo executable as a viewer would, and reads what it records.
#pragma once

#include <string>
#include <vector>

struct Outcome {
    int status;  // exit status, or 128 + signal number
    std::string out, err;
};

// Starts clipdemo with these arguments in directory dir (the build directory
// by default, where the driver file lies), writes keys to its standard input,
// closes it, and waits for the end.
Outcome run_program(const std::vector<std::string> &args, const std::string &keys,
                const std::string &dir = CLIPDEMO_BUILD_DIR);

// A program left running, its standard input open for keys; its output goes
// to /dev/null.
struct Running {
    int pid;
    int keys;  // write end of its standard input
};
Running start_program(const std::vector<std::string> &args, const std::string &dir = CLIPDEMO_BUILD_DIR);
// Closes its standard input and waits for its end; returns the exit status.
int wait_program(Running &running);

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
