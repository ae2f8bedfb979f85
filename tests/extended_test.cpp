// The software extended arithmetic to the bit: built cases with the x87
// unit's results on every machine, and where long double is the x87 format
// millions of random single operations compared with the unit itself.
#include <gtest/gtest.h>

#include "tests/extended_cases.h"

namespace {

using namespace cases;
using clipdemo::Ext;
using clipdemo::Extended;

struct Built {
    const char *what;
    Op op;
    Extended a, b, expected;  // a float or int result in expected.m
};

// The results are the x87 unit's.
const Built built[] = {
    {"1 plus half an ulp: a tie, to even below", Add,
     {0x8000000000000000, 0x3fff}, {0x8000000000000000, 0x3fbf}, {0x8000000000000000, 0x3fff}},
    {"an odd significand plus half an ulp: a tie, to even above", Add,
     {0x8000000000000001, 0x3fff}, {0x8000000000000000, 0x3fbf}, {0x8000000000000002, 0x3fff}},
    {"half an ulp and a bit beyond the aligned significand: above the tie", Add,
     {0x8000000000000000, 0x3fff}, {0x8000000000000001, 0x3fbf}, {0x8000000000000001, 0x3fff}},
    {"1 minus a hair more than half an ulp of the difference: the far bit decides", Subtract,
     {0x8000000000000000, 0x3fff}, {0x8000000000000001, 0x3fbe}, {0xffffffffffffffff, 0x3ffe}},
    {"cancellation leaves the last bits exactly", Subtract,
     {0x8000000000000001, 0x3fff}, {0x8000000000000000, 0x3fff}, {0x8000000000000000, 0x3fc0}},
    {"x - x is +0", Subtract, {0xc000000000000000, 0x3fff}, {0xc000000000000000, 0x3fff}, {0, 0}},
    {"-0 + -0 is -0", Add, {0, 0x8000}, {0, 0x8000}, {0, 0x8000}},
    {"a product on a tie, to even", Multiply,
     {0x8000000000000001, 0x3fff}, {0xc000000000000000, 0x3fff}, {0xc000000000000002, 0x3fff}},
    {"a quotient a hair above a half: the remainder decides", Divide,
     {0xe100000000000001, 0x3fff}, {0xf000000000000000, 0x3fff}, {0xf000000000000001, 0x3ffe}},
    {"a quotient a hair below: the remainder decides", Divide,
     {0xe100000000000000, 0x3fff}, {0xf000000000000000, 0x3fff}, {0xf000000000000000, 0x3ffe}},
    {"the smallest normal halved: subnormal", Multiply,
     {0x8000000000000000, 0x0001}, {0x8000000000000000, 0x3ffe}, {0x4000000000000000, 0x0000}},
    {"beyond the largest: infinity", Multiply,
     {0x8000000000000000, 0x7ffe}, {0x8000000000000000, 0x4000}, {0x8000000000000000, 0x7fff}},
    {"infinity minus infinity: the indefinite NaN", Subtract,
     {0x8000000000000000, 0x7fff}, {0x8000000000000000, 0x7fff}, {0xc000000000000000, 0xffff}},
    {"0 times infinity: the indefinite NaN", Multiply,
     {0, 0}, {0x8000000000000000, 0xffff}, {0xc000000000000000, 0xffff}},
    {"0 / 0: the indefinite NaN", Divide, {0, 0}, {0, 0x8000}, {0xc000000000000000, 0xffff}},
    {"1 / -0: minus infinity", Divide,
     {0x8000000000000000, 0x3fff}, {0, 0x8000}, {0x8000000000000000, 0xffff}},
    {"two NaNs of one significand: the positive one", Add,
     {0xc000000000000001, 0xffff}, {0xc000000000000001, 0x7fff}, {0xc000000000000001, 0x7fff}},
    {"a signalling NaN and a quiet one: the larger significand", Multiply,
     {0x8000000000000001, 0x7fff}, {0xc000000000000000, 0xffff}, {0xc000000000000000, 0xffff}},
    {"to float on a tie, to even below", Store, {0x8000008000000000, 0x3fff}, {}, {0x3f800000, 0}},
    {"to float on a tie, to even above", Store, {0x8000018000000000, 0x3fff}, {}, {0x3f800002, 0}},
    {"to float a hair above a tie", Store, {0x8000008000000001, 0x3fff}, {}, {0x3f800001, 0}},
    {"to a subnormal float on a tie, to even", Store, {0xc000000000000000, 0x3f6a}, {}, {0x00000002, 0}},
    {"half the smallest subnormal float: 0", Store, {0x8000000000000000, 0x3f69}, {}, {0x00000000, 0}},
    {"a hair above half the smallest: the smallest", Store, {0x8000000000000001, 0x3f69}, {}, {0x00000001, 0}},
    {"the largest subnormal float plus half its ulp: the smallest normal", Store,
     {0xffffff0000000000, 0x3f80}, {}, {0x00800000, 0}},
    {"the largest float plus half its ulp: infinity", Store, {0xffffff8000000000, 0x407e}, {}, {0x7f800000, 0}},
    {"just below that: the largest float", Store, {0xffffff7fffffffff, 0x407e}, {}, {0x7f7fffff, 0}},
    {"a signalling NaN to float: made quiet", Store, {0x8000000000000001, 0x7fff}, {}, {0x7fc00000, 0}},
    {"a signalling NaN float loaded: made quiet", Load, {0x7f800001, 0}, {}, {0xc000010000000000, 0x7fff}},
    {"the smallest subnormal float loaded: normal here", Load, {0x00000001, 0}, {}, {0x8000000000000000, 0x3f6a}},
    {"-2.5 to int: toward zero", Truncate, {0xa000000000000000, 0xc000}, {}, {0xfffffffe, 0}},
    {"2^31 - 0.5 to int: the largest", Truncate, {0xffffffff00000000, 0x401d}, {}, {0x7fffffff, 0}},
    {"2^31 to int: out of range, INT_MIN", Truncate, {0x8000000000000000, 0x401e}, {}, {0x80000000, 0}},
};

TEST(Extended, BuiltCasesGiveTheX87UnitsBits) {
    for (const Built &c : built) {
        Case k{c.op, c.a, c.b};
        Extended r = Software(k);
        EXPECT_TRUE(Same(c.expected, r)) << c.what << std::hex << ": " << r.se << ":" << r.m;
    }
}

// The store to float rounds the 64-bit result once more: 3 * 2.4999998 is a
// midpoint of two floats, and 2^-149 more is lost at 64 bits, so the tie
// goes to even. One rounding of the exact value would give 0x40efffff.
TEST(Extended, TheStoreToFloatRoundsTwice) {
    auto value = [](auto three) {
        using T = decltype(three);
        return Bits((float)(three * T(2.4999998f) + T(0x1p-149f)));
    };
    EXPECT_EQ(0x40effffeu, value(Extended(3)));
    EXPECT_EQ(0x40effffeu, value(Ext(3)));
}

// The top side's first crossing of an edge from a corner a hair above the
// window's top line: the line's numbers in plain double are off by a float's
// ulp here.
TEST(Extended, TheTopCrossingOfAnEdgeFromAHairAboveTheLine) {
    auto crossing = [](auto zero) {
        using T = decltype(zero);
        float x1 = 372.840332f, y1 = 166.285156f, x2 = 254.181396f, y2 = 0.000000186133561896895116660744f;
        float a = (float)((T(y1) - T(y2)) / (T(x1) - T(x2)));
        float b = (float)(T(y1) - T(a) * T(x1));
        return (float)((T(164.0f) - T(b)) / T(a));
    };
    EXPECT_EQ(371.209656f, crossing(Extended(0)));
    EXPECT_EQ(371.209656f, crossing(Ext(0)));
    EXPECT_EQ(371.209686f, crossing(0.0)) << "plain double";
}

#if __LDBL_MANT_DIG__ == 64 && (defined(__x86_64__) || defined(__i386__))

const long random_cases = 3000000;

// The unit rounds at 64 bits to nearest: its precision and rounding control
// as the process starts.
TEST(Extended, TheX87UnitRoundsAt64BitsToNearest) {
    uint16_t cw;
    asm("fnstcw %0" : "=m"(cw));
    EXPECT_EQ(0x300, cw & 0xF00) << std::hex << cw;
}

TEST(Extended, BuiltCasesAreTheX87UnitsToo) {
    for (const Built &c : built) {
        Case k{c.op, c.a, c.b};
        EXPECT_TRUE(Same(c.expected, X87(k))) << c.what;
    }
}

TEST(Extended, RandomOperationsAgreeWithTheX87UnitOnEveryBit) {
    Random r{20240601};
    long compared[Ops] = {}, wrong[Ops] = {};
    for (long i = 0; i < random_cases; ++i) {
        Case c = Next(r);
        Extended soft = Software(c), x87 = X87(c);
        ++compared[c.op];
        if (!Same(soft, x87) && wrong[c.op]++ < 5) Print(stderr, c, soft, x87);
    }
    for (int op = 0; op < Ops; ++op) {
        EXPECT_EQ(0, wrong[op]) << OpName[op] << ": wrong in " << wrong[op] << " of " << compared[op];
        EXPECT_GT(compared[op], random_cases / 40) << OpName[op];
    }
}

#endif

}  // namespace
