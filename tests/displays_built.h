// The displays this build has. The tests of a display the build leaves out
// are skipped, visibly, never compiled out: their suites take the fixture
// of the display.
#pragma once

#include <gtest/gtest.h>

// The tests that run the program on the terminal display.
class WithTerminalDisplay : public testing::Test {
  protected:
    void SetUp() override {
#ifndef CLIPDEMO_TERMINAL
        GTEST_SKIP() << "the terminal display is not built into this program";
#endif
    }
};

// The tests that run the program on the window display.
class WithWindowDisplay : public testing::Test {
  protected:
    void SetUp() override {
#ifndef CLIPDEMO_WINDOW
        GTEST_SKIP() << "the window display is not built into this program";
#endif
    }
};
