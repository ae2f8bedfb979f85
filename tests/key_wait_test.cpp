// The key waits the cycle says before each wait, for a display that tells
// its viewer (the web page's): which wait of the cycle it is, whether it is
// the last, the window the cycle clips against and the seed of its polygon.
#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

#include "platform/displays/display.h"
#include "platform/displays/display_table.h"
#include "platform/screen/key_wait.h"
#include "src/clipdemo.h"

namespace {

std::vector<KeyWait> said;  // at each key the display was asked for

int open_here(char *, size_t) { return 1; }
void present_nothing(const Screen *) {}
// Enter at every wait; Esc at the second cycle's last, which ends the program.
int key_noting_the_wait(void) {
    said.push_back(next_key_wait());
    return said.back().last && said.size() > 6 ? 27 : 13;
}
void close_here(void) {}
const Display noting = {"noting", open_here, present_nothing, key_noting_the_wait, close_here, nullptr, nullptr};

}  // namespace

TEST(KeyWaits, EachWaitOfTwoCyclesIsSaidInOrderWithTheWindow) {
    ASSERT_EQ(0, chdir(CLIPDEMO_BUILD_DIR));  // where the driver file lies
    platform_use(&noting);
    char name[] = "clipdemo", seed[] = "--seed=3", window[] = "--window=100,120,300,200";
    char *argv[] = {name, seed, window, nullptr};
    EXPECT_EQ(0, clipdemo::Main(3, argv));
    clipdemo::seeded = clipdemo::windowed = 0;  // as the other tests expect the program's own
    ASSERT_EQ(12u, said.size()) << "six waits a cycle: the polygon, one after each side, the last";
    for (size_t i = 0; i < said.size(); ++i) {
        EXPECT_EQ((int)i % 6, said[i].wait) << "key " << i;
        EXPECT_EQ(i % 6 == 5, said[i].last != 0) << "key " << i;
        EXPECT_EQ(std::vector<int>({100, 120, 300, 200}), std::vector<int>(said[i].window, said[i].window + 4)) << "key " << i;
        EXPECT_EQ(3 + (int)i / 6, said[i].seed) << "key " << i << ": cycle k's polygon comes from seed 3 + k";
    }
}
