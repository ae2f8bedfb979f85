// A fixture: the screen opened on the memory display, with the frame and the
// window of the demonstration's 640x480 layout; keys come from a queue.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <unistd.h>
#include <utility>
#include <vector>

#include "memory_display.h"
#include "platform/screen/graphics.h"
#include "src/clipdemo.h"

using Pixels = std::set<std::pair<int, int>>;

class MemoryScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        using namespace clipdemo;
        ASSERT_EQ(0, chdir(CLIPDEMO_BUILD_DIR));  // where the driver file lies
        platform_use(&memory_display);
        ASSERT_EQ(1, InitVga());
        Frame();
        Window();
    }
    void TearDown() override { closegraph(); }

    static void keys(std::vector<unsigned char> codes) { memory_keys(codes.data(), codes.size()); }

    // The pixels of colour c within the rectangle, both corners included.
    static Pixels of(int c, int left = 0, int top = 0, int right = 639, int bottom = 479) {
        Pixels p;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (getpixel(x, y) == c) p.insert({x, y});
        return p;
    }
};
