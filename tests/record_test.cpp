// --record: the pictures of a cycle, and that a recording never mixes runs,
// never writes through a planted link and never leaves a partial picture.
#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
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
    std::string longest = long_dir(temp_dir(), 4065);
    ASSERT_EQ(4065u, longest.size());
    Outcome r = run_program({"--display=headless", "--record=" + longest}, one_cycle);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(five, files_in(longest));

    for (size_t length : {4066, 4093, 5000}) {
        std::string base = temp_dir(), dir = long_dir(base, length);
        r = run_program({"--display=headless", "--record=" + dir}, one_cycle);
        EXPECT_EQ(2, r.status) << length;
        EXPECT_EQ("clipdemo: --record directory name is " + std::to_string(length) +
                      " bytes long; at most 4065 fit (see --help)\n",
                  r.err);
        EXPECT_EQ(std::set<std::string>{}, files_in(base)) << length;
    }
}

TEST(Record, ALinkPlantedAtAPictureIsReplacedNotFollowed) {
    std::string dir = temp_dir(), target = temp_dir() + "/target";
    std::ofstream(target) << "precious";
    Running running = start_program({"--display=headless", "--record=" + dir});
    for (int tries = 0; tries < 500 && count_pngs(dir) < 1; ++tries) usleep(10000);
    ASSERT_EQ(1, count_pngs(dir));
    ASSERT_EQ(0, symlink(target.c_str(), (dir + "/0002.png").c_str()));
    ASSERT_EQ((ssize_t)one_cycle.size(), write(running.keys, one_cycle.data(), one_cycle.size()));
    EXPECT_EQ(0, wait_program(running));
    EXPECT_EQ("precious", contents(target));
    struct stat st;
    ASSERT_EQ(0, lstat((dir + "/0002.png").c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(640, read_png(dir + "/0002.png").width);
    EXPECT_EQ(five, files_in(dir));
}

// Writes beyond 2048 bytes fail with EFBIG, as on a full disk.
void small_files() {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit = {2048, 2048};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
}

TEST(Record, AFailedWriteLeavesNoPartialPictureAndSaysWhy) {
    std::string dir = temp_dir();
    Outcome r = run_program({"--display=headless", "--record=" + dir}, one_cycle, CLIPDEMO_BUILD_DIR, CLIPDEMO_EXE, small_files);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("", r.out);
    EXPECT_EQ("clipdemo: cannot record the screen: " + dir + "/0001.png: File too large\n", r.err);
    EXPECT_EQ(std::set<std::string>{}, files_in(dir));
}

TEST(Record, AFileInTheWayOfTheDirectoryEndsWithAMessage) {
    std::string file = temp_dir() + "/file";
    std::ofstream(file) << "not a directory";
    Outcome r = run_program({"--display=headless", "--record=" + file + "/steps"}, "\r\r\033");
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("clipdemo: cannot record the screen: " + file + " is not a directory\n", r.err);
    EXPECT_EQ("", r.out);
    EXPECT_EQ("not a directory", contents(file));
}

}  // namespace
