// The whole program through its executable: exit statuses and pictures.
#include <gtest/gtest.h>

#include "program.h"

namespace {

TEST(Program, EscAtTheLastWaitEndsWithStatusZero) {
    Outcome r = run_program({"--display=headless"}, "\r\r\033");
    EXPECT_EQ(0, r.status) << r.err;
}

}  // namespace
