// The students' URL as a QR code under the two URLs when standard output is
// a terminal, read back by a QR reader (zbarimg, Debian zbar-tools), and
// the two lines alone when it is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "served.h"

namespace {

class ClassroomQr : public WithServe {};

// The modules of the half blocks' lines, each character two: top and bottom.
std::vector<std::vector<bool>> modules_of(const std::vector<std::string> &lines) {
    const std::string begin = "\x1b[30;47m", end = "\x1b[0m";
    std::vector<std::vector<bool>> rows;
    for (const std::string &line : lines) {
        EXPECT_EQ(0u, line.find(begin)) << line;
        EXPECT_EQ(line.size() - end.size(), line.rfind(end)) << line;
        std::string cells = line.substr(begin.size(), line.size() - begin.size() - end.size());
        std::vector<bool> top, bottom;
        for (size_t i = 0; i < cells.size();) {
            std::string c = cells.substr(i, cells[i] == ' ' ? 1 : 3);
            i += c.size();
            bool t = c == "\u2580" || c == "\u2588", b = c == "\u2584" || c == "\u2588";
            EXPECT_TRUE(c == " " || t || b) << "not a half block: " << c;
            top.push_back(t), bottom.push_back(b);
        }
        rows.push_back(top), rows.push_back(bottom);
    }
    return rows;
}

// What zbarimg reads in the modules drawn 4 pixels each, black on white.
std::string read_qr(const std::vector<std::vector<bool>> &modules, const std::string &dir) {
    const int scale = 4;
    std::string path = dir + "/qr.pgm";
    FILE *f = fopen(path.c_str(), "wb");
    fprintf(f, "P5 %zu %zu 255\n", modules[0].size() * scale, modules.size() * scale);
    for (const auto &row : modules)
        for (int i = 0; i < scale; ++i)
            for (bool dark : row)
                for (int j = 0; j < scale; ++j) fputc(dark ? 0 : 255, f);
    fclose(f);
    std::string text;
    FILE *reader = popen(("zbarimg -q --raw " + path).c_str(), "r");
    char buffer[512];
    while (fgets(buffer, sizeof buffer, reader)) text += buffer;
    pclose(reader);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

TEST_F(ClassroomQr, OnATerminalTheStudentsUrlFollowsAsAQrCode) {
    if (system("command -v zbarimg > /dev/null 2>&1") != 0) GTEST_SKIP() << "no zbarimg (Debian zbar-tools) to read it";
    std::string dir = temp_dir();
    std::ofstream(dir + "/page.html") << test_page;
    int terminal;
    pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0), dup2(null, 2);
        execl(CLIPDEMO_EXE, CLIPDEMO_EXE, "--serve=127.0.0.1:0", ("--serve-db=" + dir + "/class.sqlite").c_str(),
              ("--serve-page=" + dir + "/page.html").c_str(), (char *)nullptr);
        _exit(127);
    }
    // The lines up to the code's end: two blank lines after its last modules.
    std::vector<std::string> lines;
    std::string pending, students;
    int quiet = 0;
    bool drawn = false;
    for (char c; !(drawn && quiet == 2) && read(terminal, &c, 1) == 1;) {
        if (c == '\r') continue;
        if (c != '\n') {
            pending += c;
            continue;
        }
        if (pending.rfind("students: ", 0) == 0) students = pending.substr(10);
        if (!students.empty() && pending.find("\x1b[30;47m") == 0) {
            lines.push_back(pending);
            bool blank = pending.find_first_not_of(' ', 8) == pending.size() - 4;
            drawn |= !blank;
            quiet = blank ? quiet + 1 : 0;
        }
        pending.clear();
    }
    kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
    close(terminal);
    ASSERT_TRUE(drawn) << "no QR code after the URLs";
    std::vector<std::vector<bool>> modules = modules_of(lines);
    EXPECT_GE(modules.size(), 29u) << "the code with its quiet zone";
    EXPECT_EQ(students, read_qr(modules, dir));
}

TEST_F(ClassroomQr, ElsewhereTheTwoLinesAlone) {
    std::string dir = temp_dir();
    std::ofstream(dir + "/page.html") << test_page;
    int out[2];
    ASSERT_EQ(0, pipe(out));
    Running running = start_program({"--serve=127.0.0.1:0", "--serve-db=" + dir + "/class.sqlite",
                                     "--serve-page=" + dir + "/page.html"},
                                    CLIPDEMO_BUILD_DIR, out[1]);
    close(out[1]);
    std::string text;
    char c;
    while (std::count(text.begin(), text.end(), '\n') < 2 && read(out[0], &c, 1) == 1) text += c;
    kill(running.pid, SIGTERM);
    std::string err;
    EXPECT_EQ(128 + SIGTERM, wait_program(running, &err)) << err;
    for (ssize_t n; (n = read(out[0], &c, 1)) == 1;) text += c;
    close(out[0]);
    std::vector<std::string> lines = lines_of(text);
    ASSERT_EQ(2u, lines.size()) << text;
    EXPECT_EQ(0u, lines[0].find("teacher: http://127.0.0.1:")) << lines[0];
    EXPECT_EQ(0u, lines[1].find("students: http://127.0.0.1:")) << lines[1];
}

}  // namespace
