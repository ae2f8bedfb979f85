// The graphics layer's pixels: inclusive ends and corners, clipping at the
// screen's edges, text placement and the state right after initgraph.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/graphics.h"
#include "platform/platform.h"

namespace {

class Graphics : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(0, chdir(CLIPDEMO_BUILD_DIR));
        platform_use(&memory_display);
        int driver = VGA, mode = VGAHI;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(GR_OK, graphresult());
    }
    void TearDown() override { closegraph(); }

    // Pixels of colour c within the rectangle, both corners included.
    static int count(int c, int left = 0, int top = 0, int right = 639, int bottom = 479) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) n += getpixel(x, y) == c;
        return n;
    }
};

TEST_F(Graphics, StartsBlackWithTheVgaSize) {
    EXPECT_EQ(639, getmaxx());
    EXPECT_EQ(479, getmaxy());
    EXPECT_EQ(8, textheight("W"));
    EXPECT_EQ(640 * 480, count(0));
}

}  // namespace
