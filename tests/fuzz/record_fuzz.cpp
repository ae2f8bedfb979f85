// Fuzzing of --record's handling of names in a directory that holds any
// files, links and directories: the check at start refuses it exactly when
// it holds pictures, removes only regular files named as the temporary files
// of runs that are gone (of the one file checked, for a GIF), and all of
// those; a file placed there takes its name only while it is free, never
// replaces what lies there, and leaves no temporary file behind.
//
// The input is lines: the first a name to place, which when it begins with
// '=' is also the file checked instead of the directory; the others entries
// of the directory, each a kind ('l' a link, 'd' a directory, else a file)
// and a name, where the byte 0x01 stands for the id of a process that is
// gone and 0x02 for this one's; the first 16 entries are taken.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/recording/record.h"
#include "platform/recording/record_file.h"
#include "platform/recording/record_png.h"

namespace {

namespace fs = std::filesystem;

std::string base, gone_pid, this_pid;

void expect(bool holds, const char *what) {
    if (holds) return;
    fprintf(stderr, "%s\n", what);
    abort();
}

bool is_picture(const std::string &name) {
    size_t digits = name.find_first_not_of("0123456789");
    return digits != std::string::npos && digits >= 4 && name.substr(digits) == ".png";
}

bool ends_with(const std::string &s, const std::string &end) {
    return s.size() >= end.size() && !s.compare(s.size() - end.size(), end.size(), end);
}

// Names as the directory takes them: no slashes, no zero bytes, not . or ..;
// 0x01 and 0x02 replaced by process ids.
std::string name_of(const std::string &line) {
    std::string name;
    for (char c : line) {
        if (c == '\x01')
            name += gone_pid;
        else if (c == '\x02')
            name += this_pid;
        else if (c != '/' && c != '\0')
            name += c;
    }
    return name.size() > 200 || name == "." || name == ".." ? "" : name;
}

std::string contents(const fs::path &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool one_line(const char *why) { return *why && !strchr(why, '\n'); }

// The id of a process that has ended.
std::string a_gone_pid() {
    pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return std::to_string(child);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // In memory where the system has it: a run makes and removes dozens of files.
    base = access("/dev/shm", W_OK) == 0 ? "/dev/shm/record_fuzz.XXXXXX" : "/tmp/record_fuzz.XXXXXX";
    if (!mkdtemp(base.data())) abort();
    atexit([] { fs::remove_all(base); });
    gone_pid = a_gone_pid();
    this_pid = std::to_string(getpid());
    std::ofstream(base + "/target") << "the target of a link";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // On a busy machine a new process may take the id of the one that is
    // gone, over a long run: then another that is gone.
    if (kill(std::stoi(gone_pid), 0) == 0 || errno != ESRCH) gone_pid = a_gone_pid();
    std::string text((const char *)data, size), dir = base + "/dir";
    fs::remove_all(dir);
    fs::create_directory(dir);
    std::istringstream lines(text);
    std::string line, placed;
    std::getline(lines, placed);
    placed = name_of(placed);
    std::map<std::string, char> entries;  // name and kind
    while (entries.size() < 16 && std::getline(lines, line)) {
        std::string name = name_of(line.substr(line.empty() ? 0 : 1));
        if (name.empty() || entries.count(name)) continue;
        char kind = line[0] == 'l' || line[0] == 'd' ? line[0] : 'f';
        fs::path path = dir + "/" + name;
        bool made = kind == 'd'   ? mkdir(path.c_str(), 0777) == 0
                    : kind == 'l' ? symlink((base + "/target").c_str(), path.c_str()) == 0
                                  : (bool)(std::ofstream(path) << name);
        if (made) entries[name] = kind;
    }

    // The check of a directory, or, for a name to place that begins with
    // '=', of one file in it, which removes only that file's temporaries.
    char why[RECORD_WHY_SIZE] = "";
    bool pictures = false, one = !placed.empty() && placed[0] == '=';
    for (const auto &[name, kind] : entries) pictures |= is_picture(name) && !one;
    bool checked = (one ? record_file_check((dir + "/" + placed).c_str(), why, sizeof why)
                        : record_png_check(dir.c_str(), why, sizeof why)) > 0;
    expect(checked == !pictures, "refused without pictures, or taken with them");
    expect(checked || one_line(why), "a refusal without a reason of one line");
    std::string tail = (one ? placed : "") + ".clipdemo-" + gone_pid + "-";
    std::vector<std::string> removed;
    for (const auto &[name, kind] : entries) {
        bool there = fs::symlink_status(dir + "/" + name).type() != fs::file_type::not_found;
        size_t at = name.size() - std::min(name.size(), tail.size() + 5);
        bool stale = kind == 'f' && (one ? at == 0 : at > 0) && !name.compare(at, tail.size(), tail) &&
                     isdigit((unsigned char)name[at + tail.size()]) && ends_with(name, ".tmp");
        bool ours = kind == 'f' && name.find(".clipdemo-") != std::string::npos && ends_with(name, ".tmp") &&
                    name.starts_with(one ? placed + ".clipdemo-" : "");
        expect(there || (checked && ours), "removed what no run that is gone left");
        expect(!(there && checked && stale), "a temporary file of a run that is gone is left");
        if (!there) removed.push_back(name);
    }
    for (const std::string &name : removed) entries.erase(name);
    expect(contents(base + "/target") == "the target of a link", "a link's target changed");
    if (placed.empty()) return 0;

    // Placing a file beside the entries, or in directories made for it.
    bool nested = placed[0] == '+';
    std::string into = nested ? base + "/made/deeper" : dir, path = into + "/" + placed;
    bool taken = !nested && entries.count(placed);
    RecordFile file;
    if (!record_begin(path.c_str(), &file, why, sizeof why)) {
        expect(one_line(why), "a failed begin without a reason of one line");
        return 0;
    }
    expect(write(file.fd, "new", 3) == 3 && close(file.fd) == 0, "the temporary file cannot be written");
    int done = record_place(&file, why, sizeof why);
    expect(done == !taken, "placed over a file, or not on a free name");
    expect(done || (one_line(why) && strstr(why, "is there already")), "a taken name not said so");
    if (done) expect(contents(path) == "new", "the file placed is not the one written");
    if (taken && entries[placed] == 'f') expect(contents(path) == placed, "a file there was replaced");
    if (taken && entries[placed] == 'l') expect(fs::is_symlink(fs::symlink_status(path)), "a link there was replaced");
    size_t left = 0;
    for (const auto &e : fs::directory_iterator(into)) left += nested || !entries.count(e.path().filename().string());
    expect(left == (size_t)done, "a temporary file is left, or the file placed is missing");
    fs::remove_all(base + "/made");
    return 0;
}
