// The random numbers and the random test polygon, over every seed.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <vector>

#include "src/clipdemo.h"

namespace {

using namespace clipdemo;

TEST(Rand, GivesTheSameNumbersForASeedOnEveryPlatform) {
    // The C library's example generator seeded with 1.
    Srand(1);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(Rand());
    EXPECT_EQ((std::vector<int>{16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086}), first);

    Srand(65535);
    // Each starts at the other's extreme, so the draws can only move them outwards to the real
    // range.
    int lowest = 32767, highest = 0;
    for (int i = 0; i < 100000; ++i) {
        int r = Rand();
        lowest = std::min(lowest, r), highest = std::max(highest, r);
    }
    EXPECT_EQ(0, lowest);
    EXPECT_EQ(32767, highest);
}

TEST(Random, StaysBelowNAndSpreadsEvenly) {
    EXPECT_EQ(0, clipdemo::random(0));
    // The list goes past 32767, the largest value Rand gives, so a bound such as 1 << 20 is held
    // to the same rule.
    for (int n : {1, 2, 8, 152, 209, 227, 228, 32768, 1 << 20}) {
        Srand(n);
        for (int i = 0; i < 20000; ++i) {
            int r = clipdemo::random(n);
            ASSERT_TRUE(r >= 0 && r < n) << n << ": " << r;
        }
    }
    Srand(42);
    int count[8] = {};
    for (int i = 0; i < 80000; ++i) ++count[clipdemo::random(8)];
    // An even spread puts 80000 / 8 = 10000 draws in each slot with a standard deviation of about
    // 94, so a margin of 500 leaves room for chance and still shows a real bias.
    for (int c : count) EXPECT_NEAR(10000, c, 500);
}

class Generator : public ::testing::Test {
  protected:
    void SetUp() override {
        Frame();
        Window();
    }
};

// What every generated polygon satisfies on the 640x480 screen.
TEST_F(Generator, EverySeedGivesAPolygonThatStraddlesTheWindow) {
    int seen_n[16] = {}, lowest_dx = 1000, highest_dx = 0;
    float min_x = 1000, max_x = 0, min_y = 1000, max_y = 0;
    for (unsigned seed = 0; seed < 65536; ++seed) {
        Srand(seed);
        Generate();
        // Np counts the closing point that repeats P[0], so n is the number of corners. Corners 0
        // to h step rightwards in the upper half, the rest step back in the lower one: with n = 9,
        // h is 4 and x runs from x0 to x0 + 4dx and back to x0.
        int n = Np - 1, h = n / 2;
        // This must come before the count below, as it keeps n inside the 16 entries of seen_n.
        ASSERT_TRUE(n >= 8 && n <= 15) << seed;
        ++seen_n[n];
        ASSERT_EQ(Np, Nq);
        for (int i = 0; i < Np; ++i) ASSERT_TRUE(P[i].x == Q[i].x && P[i].y == Q[i].y) << seed;
        ASSERT_TRUE(P[n].x == P[0].x && P[n].y == P[0].y) << seed;

        ASSERT_TRUE(P[0].x >= 10 && P[0].x <= 218) << seed;
        ASSERT_TRUE(P[0].y >= 12 && P[0].y <= 163) << seed;
        int dx = (int)(P[1].x - P[0].x);
        lowest_dx = std::min(lowest_dx, dx), highest_dx = std::max(highest_dx, dx);
        for (int i = 1; i <= h; ++i) {
            ASSERT_EQ(P[i - 1].x + dx, P[i].x) << seed << " corner " << i;
            ASSERT_TRUE(P[i].y >= 12 && P[i].y <= 238) << seed << " corner " << i;
        }
        for (int i = h + 1; i < n; ++i) {
            ASSERT_EQ(P[i - 1].x - dx, P[i].x) << seed << " corner " << i;
            ASSERT_TRUE(P[i].y >= 240 && P[i].y <= 467) << seed << " corner " << i;
        }
        ASSERT_LE(P[h].x, 629) << seed;
        ASSERT_GE(P[h].x, 557) << seed;
        ASSERT_GE(P[h + 1].x, 421) << seed;
        if (n % 2)
            ASSERT_EQ(P[0].x, P[n - 1].x) << seed << ": the closing edge is vertical";
        else
            ASSERT_EQ(P[0].x + dx, P[n - 1].x) << seed;
        // Stops short of the closing edge, which is vertical for odd n: with n = 9, Np is 10 and
        // the last pair compared is P[7] and P[8].
        for (int i = 0; i + 2 < Np; ++i) ASSERT_NE(P[i].x, P[i + 1].x) << seed << ": no other edge is vertical";
        for (int i = 0; i < Np; ++i) {
            ASSERT_EQ(std::floor(P[i].x), P[i].x) << seed;
            ASSERT_EQ(std::floor(P[i].y), P[i].y) << seed;
            min_x = std::min(min_x, P[i].x), max_x = std::max(max_x, P[i].x);
            min_y = std::min(min_y, P[i].y), max_y = std::max(max_y, P[i].y);
        }
    }
    // The even share is 65536 / 8 = 8192, and 8192 * 9 / 10 gives 7372 in whole numbers, which
    // each count must exceed.
    for (int n = 8; n <= 15; ++n) EXPECT_GT(seen_n[n], 65536 / 8 * 9 / 10) << n;
    EXPECT_EQ(54, lowest_dx);
    EXPECT_EQ(154, highest_dx);
    // Each of the frame's four sides is met.
    EXPECT_EQ(10, min_x);
    EXPECT_EQ(629, max_x);
    EXPECT_EQ(12, min_y);
    EXPECT_EQ(467, max_y);
}

TEST_F(Generator, ASeedGivesItsPolygonAgainAndTheClockSeedsBySeconds) {
    Srand(1234);
    Generate();
    // The range ends just before P[Np].x, so the vector holds the x and y of Np points and a
    // differing point count shows as a differing size.
    std::vector<float> first(&P[0].x, &P[Np].x);
    Srand(1234);
    Generate();
    EXPECT_EQ(first, std::vector<float>(&P[0].x, &P[Np].x));

    // Two cycles within one second of the clock get the same polygon.
    for (;;) {
        time_t before = time(nullptr);
        randomize();
        Generate();
        std::vector<float> one(&P[0].x, &P[Np].x);
        randomize();
        Generate();
        // When the second has turned since before was read, the two seeds may differ, so the
        // attempt is thrown away and repeated.
        if (time(nullptr) != before) continue;
        EXPECT_EQ(one, std::vector<float>(&P[0].x, &P[Np].x));
        Srand((uint16_t)before);
        Generate();
        EXPECT_EQ(one, std::vector<float>(&P[0].x, &P[Np].x)) << "the seed is the time's low 16 bits";
        break;
    }
}

}  // namespace
