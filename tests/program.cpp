/*
 * Runs an executable as a child process with its standard streams replaced, and gives back its
 * exit status and what it wrote. run_program and run_on_terminal see a run through in one call:
 * they fork, the child goes through exec_program, and the parent calls exchange and then
 * status_of. start_program returns while the child still runs, and its Running has to go to
 * wait_program, which closes the descriptors and reaps the child. Two things outlive a call: the
 * list of temporary directories, removed at exit, and TERMINFO, which later children inherit.
 */
#include "program.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <png.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Reads both outputs to their end while feeding the keys, so no pipe fills
// up; in is -1 when there is no input to feed.
void exchange(int in, int out, int err, const std::string &keys, Outcome &r) {
    size_t sent = 0;
    // With no keys the input is closed at once, so a program that reads it meets its end instead
    // of waiting.
    if (in >= 0 && keys.empty()) close(in), in = -1;
    pollfd fds[3] = {{out, POLLIN, 0}, {err, POLLIN, 0}, {in, POLLOUT, 0}};
    // Only the two outputs keep the loop going; keys still unsent when both have ended are
    // dropped.
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        // poll skips an entry whose descriptor is negative, so an input already closed is no
        // longer watched.
        fds[2].fd = in;
        if (poll(fds, 3, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents) continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
            } else {
                (i == 0 ? r.out : r.err).append(buf, n);
            }
        }
        if (in >= 0 && fds[2].revents) {
            ssize_t n = write(in, keys.data() + sent, keys.size() - sent);
            if (n > 0) sent += n;
            // Closing after the last key gives the program its end of input. A failed write, as
            // when the program has already ended, closes it too.
            if (n <= 0 || sent == keys.size()) close(in), in = -1;
        }
    }
    if (in >= 0) close(in);
}

}  // namespace

namespace {

// Runs exe in the child with the given descriptors as its standard streams.
[[noreturn]] void exec_program(const std::vector<std::string> &args, const std::string &dir, int in, int out,
                               int err, const std::string &exe = CLIPDEMO_EXE, void (*in_child)() = nullptr) {
    dup2(in, 0), dup2(out, 1), dup2(err, 2);
    // Drops the pipe ends copied by fork. If the child kept the write end of its own input, it
    // would never see that input end.
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    if (chdir(dir.c_str()) != 0) _exit(126);
    // Comes after the streams are in place, so that it can replace them, as output_to_dev_full
    // does.
    if (in_child) in_child();
    std::vector<char *> argv{const_cast<char *>(exe.c_str())};
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test program.
    _exit(127);
}

int status_of(pid_t pid) {
    int status;
    waitpid(pid, &status, 0);
    // A death by signal 11, for example, gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

Running start_program(const std::vector<std::string> &args, const std::string &dir, int out) {
    int in[2], err[2];
    if (pipe(in) || pipe(err)) abort();
    pid_t pid = fork();
    if (pid == 0) exec_program(args, dir, in[0], out >= 0 ? out : open("/dev/null", O_WRONLY), err[1]);
    // The parent must let go of the child's ends: with err[1] still open here, the read in
    // wait_program would never reach its end.
    close(in[0]), close(err[1]);
    // Writing keys to a program that has ended then fails with EPIPE instead of killing the test
    // program.
    signal(SIGPIPE, SIG_IGN);
    return Running{pid, in[1], err[0]};
}

int wait_program(Running &running, std::string *err) {
    if (running.keys >= 0) close(running.keys);
    running.keys = -1;
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(running.err, buffer, sizeof buffer)) != 0;)
        if (n > 0)
            text.append(buffer, n);
        else if (errno != EINTR)
            break;
    close(running.err);
    if (err) *err = text;
    // Reaped only after its errors are read to the end, so a child blocked on a full pipe can
    // finish first.
    return status_of(running.pid);
}

Outcome run_program(const std::vector<std::string> &args, const std::string &keys, const std::string &dir,
                    const std::string &exe, void (*in_child)()) {
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err)) abort();
    pid_t pid = fork();
    if (pid == 0) exec_program(args, dir, in[0], out[1], err[1], exe, in_child);
    close(in[0]), close(out[1]), close(err[1]);
    signal(SIGPIPE, SIG_IGN);
    Outcome r{};
    exchange(in[1], out[0], err[0], keys, r);
    r.status = status_of(pid);
    return r;
}

Outcome run_on_terminal(const std::string &exe, const std::vector<std::string> &args, const std::string &dir,
                        const char *term, bool err_on_terminal) {
    // Has to precede the fork, so that the child inherits TERMINFO.
    use_test_terminals();
    int terminal, err[2];
    if (pipe(err)) abort();
    pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid < 0) abort();
    if (pid == 0) {
        term ? setenv("TERM", term, 1) : unsetenv("TERM");
        int null = open("/dev/null", O_RDONLY);
        // forkpty has already made the terminal descriptor 1, so passing 1 keeps it as standard
        // output.
        exec_program(args, dir, null, 1, err_on_terminal ? 1 : err[1], exe);
    }
    close(err[1]);
    Outcome r{};
    // The terminal's output ends with EIO once the program has closed it; the
    // pipe's with its end.
    exchange(-1, terminal, err[0], "", r);
    r.status = status_of(pid);
    return r;
}

std::string copy_program(const std::string &dir) {
    std::filesystem::create_directories(dir);
    std::string exe = dir + "/clipdemo";
    // Throws when dir already holds a clipdemo, so a directory takes one copy.
    std::filesystem::copy_file(CLIPDEMO_EXE, exe);
    return exe;
}

namespace {

// Reads a PNG image that begin_read has opened.
Picture finish_png(png_image &image, bool begun) {
    Picture p;
    if (!begun) return p;
    // Set before the size is computed, since PNG_IMAGE_SIZE depends on the format: three bytes per
    // pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return p;
    p.width = image.width;
    p.height = image.height;
    p.rgb.resize(p.width * p.height);
    // Packs three bytes into one number: 0x00, 0xAA, 0x00 becomes 0x00AA00.
    for (size_t i = 0; i < p.rgb.size(); ++i)
        p.rgb[i] = bytes[3 * i] << 16 | bytes[3 * i + 1] << 8 | bytes[3 * i + 2];
    return p;
}

}  // namespace

Picture read_png(const std::string &path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return finish_png(image, png_image_begin_read_from_file(&image, path.c_str()));
}

Picture read_png_data(const std::string &data) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return finish_png(image, png_image_begin_read_from_memory(&image, data.data(), data.size()));
}

namespace {

// Removes the test's temporary directories when the test program ends (but
// not when a child forked for a death test does).
struct TempDirs {
    pid_t owner = getpid();
    std::vector<std::string> made;
    ~TempDirs() {
        if (getpid() != owner) return;
        // With an error code remove_all reports failures there instead of throwing out of a
        // destructor.
        std::error_code ignored;
        for (const std::string &dir : made) std::filesystem::remove_all(dir, ignored);
    }
} temp_dirs;

}  // namespace

std::string temp_dir() {
    const char *base = getenv("TMPDIR");
    std::string path = std::string(base && *base ? base : "/tmp") + "/clipdemo-test-XXXXXX";
    // mkdtemp writes the name it chose over the X's in path itself.
    if (!mkdtemp(path.data())) abort();
    temp_dirs.made.push_back(path);
    return path;
}

void use_test_terminals() {
    static bool compiled = false;
    if (compiled) return;
    std::string dir = temp_dir(), source = CLIPDEMO_SOURCE_DIR "/tests/terminals.ti";
    char *argv[] = {const_cast<char *>("tic"), const_cast<char *>("-o"), dir.data(), source.data(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "tic", nullptr, nullptr, argv, environ) != 0 || status_of(pid) != 0) {
        fprintf(stderr, "tic cannot compile %s into %s\n", source.c_str(), dir.c_str());
        abort();
    }
    setenv("TERMINFO", dir.c_str(), 1);
    compiled = true;
}

std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A line feed at the end adds no empty line: "a\nb" and "a\nb\n" both give two. A carriage
    // return stays in its line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool lesson_line(const std::string &line) {
    // rfind with position 0 tries the start of the line only, so the words further along do not
    // count.
    for (const char *start : {"pieces: ", "piece ", "bridges: ", "area: "})
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

int count_pngs(const std::string &dir) {
    int n = 0;
    DIR *d = opendir(dir.c_str());
    if (!d) return -1;
    while (dirent *e = readdir(d)) n += std::string(e->d_name).ends_with(".png");
    closedir(d);
    return n;
}

void output_to_dev_full() {
    int full = open("/dev/full", O_WRONLY);
    // 125 marks a failed setup, apart from the 126 and 127 of exec_program.
    if (full < 0 || dup2(full, 1) < 0) _exit(125);
}

void small_files() {
    // By default SIGXFSZ kills a process that passes the limit; ignored, it lets the write fail
    // instead. Both this and the limit survive execv.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = {2048, 2048};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
}
