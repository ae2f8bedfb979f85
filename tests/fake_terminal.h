// A terminal played by the tests: clipdemo's terminal display runs on a
// pseudo-terminal, the test answers its questions as a given terminal would,
// and a model of the screen reads what it draws: text cells with their
// colours, and sixel, kitty and iTerm2 images decoded to pixels.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "program.h"

// What the played terminal is: its size, the environment it gives, and what
// it answers when the program asks for the device attributes (the program
// asks that last); "" for a terminal that answers nothing.
struct TerminalSetup {
    int cols, rows;
    int cell_w, cell_h;  // pixels of a cell as the terminal's size says; 0 for none
    const char *term, *colorterm;
    const char *answers;
};

struct FakeTerminal {
    int pid = -1, master = -1;
    std::string answers;
    std::string seen;  // read and not yet taken as a frame
    bool asked = false;

    // Starts clipdemo --display=terminal with these arguments in the build directory.
    FakeTerminal(const TerminalSetup &setup, const std::vector<std::string> &args);
    // Starts another program (a path, or a name found in PATH) likewise.
    FakeTerminal(const TerminalSetup &setup, const std::string &program, const std::vector<std::string> &args);
    ~FakeTerminal();
    // The bytes up to the end of the next frame, "" when none comes within timeout_ms.
    std::string frame(int timeout_ms = 20000);
    void keys(const std::string &k);
    // A new size: the program gets SIGWINCH.
    void resize(int cols, int rows, int cell_w, int cell_h);
    // Reads on until the program ends; its exit status, or 128 + the signal.
    int wait();
    // Ends the program with SIGTERM and waits for it.
    int stop();

  private:
    bool read_some(int timeout_ms);
};

// The 16 colours a played terminal shows for the standard colour numbers,
// and the colours of 256 that follow them.
unsigned terminal_colour(int n);

// The screen of the played terminal, as far as the program's bytes change it.
struct TerminalModel {
    struct Cell {
        std::string text = " ";  // one character, UTF-8
        int fg = -1, bg = -1;    // 0xRRGGBB, -1 for the terminal's own
    };
    struct Image {
        int x, y;  // pixels
        Picture picture;
    };

    int cols, rows, cell_w, cell_h;
    std::vector<Cell> cells;
    std::map<int, Image> kitty;   // by image number
    std::vector<Image> images;    // sixel and iTerm2, in the order drawn
    std::vector<std::string> errors;  // what the model could not read
    int col = 0, row = 0, fg = -1, bg = -1;

    TerminalModel(int cols, int rows, int cell_w, int cell_h);
    void feed(const std::string &bytes);
    const Cell &at(int c, int r) const { return cells[r * cols + c]; }
    std::string row_text(int r) const;
    // The row whose text holds this, -1 when none does.
    int find_row(const std::string &text) const;
    // The pixels of this rectangle as the images cover them; 0xFF000000 where none does.
    Picture pixels(int x, int y, int w, int h) const;
    // The smallest rectangle of cells all images lie in; w 0 when there are none.
    void images_box(int &c, int &r, int &w, int &h) const;

  private:
    void sgr(const std::vector<int> &params);
    void control(const std::string &params, char final);
    void device_string(const std::string &body);
    void kitty_command(const std::string &body);
    void iterm2_file(const std::string &body);
    void put(const std::string &character);
    std::string kitty_keys, kitty_data;  // of an image that comes in pieces
};
