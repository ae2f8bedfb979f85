// --record: the pictures of a cycle, and that a recording never mixes runs,
// never replaces a file nor writes through a planted link, never leaves a
// partial picture, and is refused at start where it could not be written.
#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "program.h"

namespace {

const unsigned blue = 0x0000AA, green = 0x00AA00, black = 0x000000, white = 0xFFFFFF;

std::set<std::string> files_in(const std::string &dir) {
    std::set<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

std::string contents(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

const std::set<std::string> five = {"0001.png", "0002.png", "0003.png", "0004.png", "0005.png"};

TEST(Record, TheFirstPictureAndEveryStep) {
    std::string dir = temp_dir();
    Outcome r = run_program({"--display=headless", "--record=" + dir, worked}, one_cycle);
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(five, files_in(dir)) << "nothing else is left in the directory";
    Picture first = read_png(dir + "/0001.png"), top = read_png(dir + "/0002.png"),
            left = read_png(dir + "/0005.png");
    ASSERT_EQ(640, first.width);
    ASSERT_EQ(640, top.width);
    ASSERT_EQ(640, left.width);

    // The first picture draws the window over the polygon, the steps under it.
    EXPECT_EQ(green, first.at(219, 190));
    EXPECT_EQ(blue, left.at(219, 190)) << "the left side's cut lies along the window";
    int blue_on_window = 0;
    for (int y = 165; y < 314; ++y) blue_on_window += first.at(219, y) == blue;
    EXPECT_EQ(0, blue_on_window);

    // Above the top side the first picture's blue becomes the black dotted ghost.
    int solid = 0, dots = 0, gaps = 0;
    for (int y = 101; y < 164; ++y) {
        solid += first.at(120, y) == blue;
        dots += top.at(120, y) == black;
        gaps += top.at(120, y) == white;
    }
    EXPECT_EQ(63, solid);
    EXPECT_GT(dots, 10);
    EXPECT_GT(gaps, 10);
    EXPECT_EQ(63, dots + gaps);
    EXPECT_EQ(blue, top.at(120, 200)) << "below the top side the polygon is kept";
    EXPECT_NE(blue, left.at(120, 200)) << "left of the window it is cut away";
}

TEST(Record, PicturesGetTheUsualPermissions) {
    std::string dir = temp_dir() + "/new/steps";
    mode_t mask = umask(0027);
    Outcome r = run_program({"--display=headless", "--record=" + dir}, "\033");
    umask(mask);
    ASSERT_EQ(0, r.status) << r.err;
    struct stat st;
    ASSERT_EQ(0, stat((dir + "/0001.png").c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777) << "0666 less the umask";
    ASSERT_EQ(0, stat(dir.c_str(), &st));
    EXPECT_EQ(0750u, st.st_mode & 07777) << "0777 less the umask";
}

TEST(Record, ADirectoryHoldingPicturesIsRefusedAndLeftAlone) {
    for (const char *earlier : {"0001.png", "0007.png", "12345.png"}) {
        std::string dir = temp_dir();
        std::ofstream(dir + "/" + earlier) << "a picture of an earlier run";
        Outcome r = run_program({"--display=headless", "--record=" + dir}, one_cycle);
        EXPECT_EQ(2, r.status) << earlier;
        EXPECT_EQ("", r.out) << earlier;
        EXPECT_EQ("clipdemo: --record directory '" + dir + "' already holds pictures such as " + earlier +
                      "; name a new or empty one (see --help)\n",
                  r.err);
        EXPECT_EQ(std::set<std::string>{earlier}, files_in(dir));
        EXPECT_EQ("a picture of an earlier run", contents(dir + "/" + earlier));
    }
    // Other files are no pictures of a run.
    std::string dir = temp_dir();
    std::set<std::string> others = {"notes.txt", "123.png", "0001.png.txt", "a0001.png"}, all = five;
    for (const std::string &other : others) std::ofstream(dir + "/" + other) << ".";
    all.insert(others.begin(), others.end());
    Outcome r = run_program({"--display=headless", "--record=" + dir}, one_cycle);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(all, files_in(dir));
}

TEST(Record, TheLongestDirectoryNameWorksALongerOneIsRefused) {
    // Names of up to 200 characters nested in base, to the total length wanted.
    auto long_dir = [](const std::string &base, size_t length) {
        std::string dir = base;
        while (dir.size() < length) dir += "/" + std::string(std::min<size_t>(200, length - dir.size() - 1), 'd');
        return dir;
    };
    std::string longest = long_dir(temp_dir(), 4054);
    ASSERT_EQ(4054u, longest.size());
    Outcome r = run_program({"--display=headless", "--record=" + longest}, one_cycle);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(five, files_in(longest));

    for (size_t length : {4055, 4093, 5000}) {
        std::string base = temp_dir(), dir = long_dir(base, length);
        r = run_program({"--display=headless", "--record=" + dir}, one_cycle);
        EXPECT_EQ(2, r.status) << length;
        EXPECT_EQ("clipdemo: --record directory name is " + std::to_string(length) +
                      " bytes long; at most 4054 fit (see --help)\n",
                  r.err);
        EXPECT_EQ(std::set<std::string>{}, files_in(base)) << length;
    }
}

// A file, a link or a dangling link put at the next picture's name while the
// program runs: the name is taken, so the run ends, names it and leaves it.
TEST(Record, ANamePlantedMidRunIsKeptAndReported) {
    for (const char *planted : {"file", "link", "dangling link"}) {
        std::string dir = temp_dir(), target = temp_dir() + "/target", at = dir + "/0002.png";
        std::ofstream(target) << "precious";
        Running running = start_program({"--display=headless", "--record=" + dir});
        for (int tries = 0; tries < 500 && count_pngs(dir) < 1; ++tries) usleep(10000);
        ASSERT_EQ(1, count_pngs(dir)) << planted;
        if (std::string(planted) == "file")
            std::ofstream(at) << "a picture of someone else";
        else
            ASSERT_EQ(0, symlink(std::string(planted) == "link" ? target.c_str() : "nowhere", at.c_str()));
        ASSERT_EQ((ssize_t)one_cycle.size(), write(running.keys, one_cycle.data(), one_cycle.size()));
        std::string err;
        EXPECT_EQ(1, wait_program(running, &err)) << planted;
        EXPECT_EQ("clipdemo: cannot record the screen: " + at + " is there already: another run writes there\n", err);
        EXPECT_EQ("precious", contents(target));
        EXPECT_EQ((std::set<std::string>{"0001.png", "0002.png"}), files_in(dir)) << planted << ": no temporary file left";
        if (std::string(planted) == "file") {
            EXPECT_EQ("a picture of someone else", contents(at));
        } else {
            char link[64] = "";
            EXPECT_GT(readlink(at.c_str(), link, sizeof link - 1), 0) << planted;
            EXPECT_EQ(std::string(planted) == "link" ? target : "nowhere", link);
        }
    }
}

// Whether process pid sleeps, as it does waiting for a key once started.
bool asleep(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    size_t end = line.rfind(')');
    return end != std::string::npos && line.compare(end, 4, ") S ") == 0;
}

TEST(Record, AGifWhoseNameIsTakenMidRunIsKeptAndReported) {
    std::string dir = temp_dir(), gif = dir + "/run.gif";
    Running running = start_program({"--display=headless", "--record=" + gif});
    for (int tries = 0; tries < 500 && !asleep(running.pid); ++tries) usleep(10000);
    std::ofstream(gif) << "someone else's";
    ASSERT_EQ((ssize_t)one_cycle.size(), write(running.keys, one_cycle.data(), one_cycle.size()));
    std::string err;
    EXPECT_EQ(1, wait_program(running, &err));
    EXPECT_EQ("clipdemo: cannot record the screen: " + gif + " is there already: another run writes there\n", err);
    EXPECT_EQ("someone else's", contents(gif));
    EXPECT_EQ(std::set<std::string>{"run.gif"}, files_in(dir)) << "no temporary file is left";
}

// Two runs started together into one directory: one of them claims the
// first picture and keeps all its pictures; the other is refused at start or
// ends at the first picture, and replaces none.
TEST(Record, TwoRunsIntoOneDirectoryNeverMix) {
    std::map<std::string, std::string> alone;  // each seed's first and last picture, recorded alone
    for (const char *seed : {"3", "100"}) {
        std::string own = temp_dir();
        ASSERT_EQ(0, run_program({"--display=headless", "--seed=" + std::string(seed), "--record=" + own}, one_cycle).status);
        alone[seed + std::string("/0001.png")] = contents(own + "/0001.png");
        alone[seed + std::string("/0005.png")] = contents(own + "/0005.png");
    }
    ASSERT_NE(alone["3/0001.png"], alone["100/0001.png"]);
    for (int trial = 0; trial < 10; ++trial) {
        std::string dir = temp_dir();
        Running runs[] = {start_program({"--display=headless", "--seed=3", "--record=" + dir}),
                          start_program({"--display=headless", "--seed=100", "--record=" + dir})};
        for (int tries = 0; tries < 500 && count_pngs(dir) < 1; ++tries) usleep(10000);
        int status[2];
        std::string err[2];
        for (int i = 0; i < 2; ++i) {
            if (write(runs[i].keys, one_cycle.data(), one_cycle.size())) {}  // a run that ended reads none
            status[i] = wait_program(runs[i], &err[i]);
        }
        int winner = status[0] == 0 ? 0 : 1, loser = 1 - winner;
        ASSERT_EQ(0, status[winner]) << "trial " << trial << ": " << err[winner];
        ASSERT_NE(0, status[loser]) << "trial " << trial << ": both ended with status 0";
        if (status[loser] == 1)
            EXPECT_EQ("clipdemo: cannot record the screen: " + dir + "/0001.png is there already: another run writes there\n",
                      err[loser]);
        else
            EXPECT_EQ(2, status[loser]) << err[loser];
        EXPECT_EQ(five, files_in(dir)) << "trial " << trial;
        std::string seed = winner == 0 ? "3" : "100";
        EXPECT_EQ(alone[seed + "/0001.png"], contents(dir + "/0001.png")) << "trial " << trial;
        EXPECT_EQ(alone[seed + "/0005.png"], contents(dir + "/0005.png")) << "trial " << trial;
    }
}

// Runs the program as the user nobody when the tests run as root, whom the
// mode bits of a directory do not stop.
void as_nobody() {
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(125);
}

TEST(Record, ADirectoryThatCannotBeWrittenIsRefusedAtStart) {
    std::string base = temp_dir(), locked = base + "/locked";
    ASSERT_EQ(0, chmod(base.c_str(), 0755));
    ASSERT_EQ(0, mkdir(locked.c_str(), 0555));
    // A copy of the program that nobody can run, wherever the build lies.
    std::string exe = base + "/clipdemo";
    std::filesystem::copy_file(CLIPDEMO_EXE, exe);
    std::filesystem::copy_file(std::string(CLIPDEMO_BUILD_DIR) + "/vga.drv", base + "/vga.drv");
    const struct {
        std::string dir, reason;
    } cases[] = {
        {locked, "directory '" + locked + "' cannot be written: Permission denied"},
        {locked + "/new/steps", "directory '" + locked + "/new/steps' cannot be made in '" + locked +
                                    "': Permission denied"},
        {locked + "/run.gif", "directory '" + locked + "' cannot be written: Permission denied"},
        {locked + "/new/run.gif", "directory '" + locked + "/new' cannot be made in '" + locked +
                                      "': Permission denied"},
    };
    for (const auto &c : cases) {
        // A window that would open first would fail here without a window system.
        Outcome r = run_program({"--display=window", "--record=" + c.dir}, one_cycle, base, exe, as_nobody);
        EXPECT_EQ(1, r.status) << c.dir << ": the command line is sound, the directory is not";
        EXPECT_EQ("clipdemo: --record " + c.reason + "\n", r.err);
    }
    EXPECT_EQ(std::set<std::string>{}, files_in(locked));
}

// A temporary file whose process is gone is removed at the next start into
// its directory, or to its GIF; nothing else is.
TEST(Record, TemporaryFilesOfRunsThatAreGoneAreRemoved) {
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_EQ(gone, waitpid(gone, nullptr, 0));
    std::string dir = temp_dir(), mine = std::to_string(getpid()), dead = std::to_string(gone);
    std::set<std::string> stale = {"0003.png.clipdemo-" + dead + "-0.tmp", "steps.gif.clipdemo-" + dead + "-9.tmp"};
    std::set<std::string> kept = {"0003.png.clipdemo-" + mine + "-0.tmp",  // its process runs
                                  "0003.png.clipdemo-" + dead + "-0.tmp~", "0003.png.clipdemo-" + dead + ".tmp",
                                  "0003.png.clipdemo-x" + dead + "-0.tmp", ".clipdemo-" + dead + "-0.tmp",
                                  "notes.txt"};
    for (const std::string &name : stale) std::ofstream(dir + "/" + name) << ".";
    for (const std::string &name : kept) std::ofstream(dir + "/" + name) << ".";
    // Of the pattern, but no regular file.
    std::string link = "link.clipdemo-" + dead + "-0.tmp", folder = "folder.clipdemo-" + dead + "-0.tmp";
    ASSERT_EQ(0, symlink("notes.txt", (dir + "/" + link).c_str()));
    ASSERT_EQ(0, mkdir((dir + "/" + folder).c_str(), 0777));
    kept.insert({link, folder});
    Outcome r = run_program({"--display=headless", "--record=" + dir}, one_cycle);
    ASSERT_EQ(0, r.status) << r.err;
    std::set<std::string> all = five;
    all.insert(kept.begin(), kept.end());
    EXPECT_EQ(all, files_in(dir));

    // Beside a GIF, only those of the GIF.
    std::string beside = temp_dir();
    kept = {"other.gif.clipdemo-" + dead + "-0.tmp", "0001.png.clipdemo-" + dead + "-0.tmp",
            "xrun.gif.clipdemo-" + dead + "-0.tmp"};
    for (const std::string &name : kept) std::ofstream(beside + "/" + name) << ".";
    std::ofstream(beside + "/run.gif.clipdemo-" + dead + "-0.tmp") << ".";
    r = run_program({"--display=headless", "--record=" + beside + "/run.gif"}, one_cycle);
    ASSERT_EQ(0, r.status) << r.err;
    kept.insert("run.gif");
    EXPECT_EQ(kept, files_in(beside));
}

TEST(Record, AFailedWriteLeavesNoPartialPictureAndSaysWhy) {
    std::string dir = temp_dir();
    Outcome r = run_program({"--display=headless", "--record=" + dir}, one_cycle, CLIPDEMO_BUILD_DIR, CLIPDEMO_EXE, small_files);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("", r.out);
    EXPECT_EQ("clipdemo: cannot record the screen: " + dir + "/0001.png: File too large\n", r.err);
    EXPECT_EQ(std::set<std::string>{}, files_in(dir));

    // The directories it made for the pictures go too; those before stay.
    std::string base = temp_dir();
    ASSERT_EQ(0, mkdir((base + "/there").c_str(), 0777));
    r = run_program({"--display=headless", "--record=" + base + "/there/new/steps"}, one_cycle, CLIPDEMO_BUILD_DIR,
                    CLIPDEMO_EXE, small_files);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(std::set<std::string>{"there"}, files_in(base));
    EXPECT_EQ(std::set<std::string>{}, files_in(base + "/there"));
}

// A path below an ordinary file is refused at start, before any picture,
// for the pictures' directory and for a GIF alike; the file is left as it was.
TEST(Record, APathBelowAFileIsRefusedAtStart) {
    std::string dir = temp_dir(), file = dir + "/file";
    std::ofstream(file) << "not a directory";
    struct {
        std::string record, err;
    } cases[] = {
        {file, "'" + file + "' is not a directory"},
        {file + "/steps", "directory '" + file + "/steps' cannot be made: '" + file + "' is not a directory"},
        {file + "/a/b", "directory '" + file + "/a/b' cannot be made: '" + file + "' is not a directory"},
        {file + "/run.gif", "'" + file + "' is not a directory"},
        {file + "/a/run.gif", "directory '" + file + "/a' cannot be made: '" + file + "' is not a directory"},
    };
    for (const auto &c : cases) {
        Outcome r = run_program({"--display=headless", "--record=" + c.record}, one_cycle);
        EXPECT_EQ(2, r.status) << c.record;
        EXPECT_EQ("clipdemo: --record " + c.err + " (see --help)\n", r.err) << c.record;
        EXPECT_EQ("", r.out);
    }
    EXPECT_EQ("not a directory", contents(file));
    EXPECT_EQ(std::set<std::string>{"file"}, files_in(dir));
}

// A name is at most 255 bytes on the file systems the tests run on; the
// last part of a GIF's name leaves room for its temporary file's mark,
// ".clipdemo-PID-N.tmp" at its longest, 26 bytes. Refused at start, nothing
// made; the longest that fits is written.
TEST(Record, ANameTooLongForItsTemporaryFileIsRefusedAtStart) {
    std::string dir = temp_dir();
    std::string longest = std::string(229 - 4, 'g') + ".gif";
    Outcome r = run_program({"--display=headless", "--record=" + dir + "/" + longest}, one_cycle);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(std::set<std::string>{longest}, files_in(dir));
    for (size_t length : {230, 240, 255, 256}) {
        std::string base = temp_dir(), name = std::string(length - 4, 'g') + ".gif";
        r = run_program({"--display=headless", "--record=" + base + "/new/" + name}, one_cycle);
        EXPECT_EQ(2, r.status) << length;
        EXPECT_EQ("clipdemo: --record name '" + name + "' is " + std::to_string(length) +
                      " bytes long; at most 229 fit beside the temporary file's mark (see --help)\n",
                  r.err);
        EXPECT_EQ(std::set<std::string>{}, files_in(base)) << length;
    }
    // A part of the pictures' directory longer than a name can be.
    std::string base = temp_dir(), part(256, 'd');
    r = run_program({"--display=headless", "--record=" + base + "/" + part + "/steps"}, one_cycle);
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("clipdemo: --record name '" + part + "' is 256 bytes long; at most 255 fit (see --help)\n", r.err);
    EXPECT_EQ(std::set<std::string>{}, files_in(base));
}

}  // namespace
