// Single operations of the software extended arithmetic next to the x87
// unit's, on random operands of the shapes where rounding goes wrong: ties,
// quotients that only the remainder decides, sums whose aligned bits fall
// out, cancellation, stores to float of every range. Only where long double
// is the x87 format.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "geometry/extended.h"

namespace cases {

using clipdemo::Extended;
using clipdemo::u128;

inline long double Long(Extended x) {
    long double v = 0;
    memcpy(&v, &x.m, 8);
    memcpy((char *)&v + 8, &x.se, 2);
    return v;
}

inline Extended Soft(long double v) {
    Extended x;
    memcpy(&x.m, &v, 8);
    memcpy(&x.se, (char *)&v + 8, 2);
    return x;
}

inline uint32_t Bits(float f) {
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    return u;
}

inline float Float(uint32_t u) {
    float f;
    memcpy(&f, &u, sizeof f);
    return f;
}

// splitmix64: fast, and any seed gives a good sequence.
struct Random {
    uint64_t s;
    uint64_t Next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15);
        z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
        z = (z ^ z >> 27) * 0x94D049BB133111EB;
        return z ^ z >> 31;
    }
    int Below(int n) { return (int)((u128)Next() * n >> 64); }  // 0 to n - 1, without a division
};

// Subtract, add, multiply, divide; the store to float; the load of a float
// (a.m holds its bits); the truncation to int.
enum Op { Subtract, Add, Multiply, Divide, Store, Load, Truncate, Ops };
inline const char *const OpName[Ops] = {"-", "+", "*", "/", "float", "load", "int"};

struct Case {
    Op op;
    Extended a, b;
};

// A significand with its top bit set, of one of the shapes that reach ties
// and near-ties: a power of two, all ones, few bits, a short one, a long run
// of ones or zeros at the end, or plain random.
inline uint64_t Significand(Random &r) {
    uint64_t v = r.Next(), top = 1ull << 63;
    int k = r.Below(64);
    switch (r.Below(8)) {
    case 0: return top;
    case 1: return ~0ull;
    case 2: return top | (v & r.Next() & r.Next() & r.Next());
    case 3: return (top | v) & ~0ull << k;
    case 4: return top | v | ((1ull << k) - 1);
    case 5: return top | 1ull << k | (v & 1);
    default: return top | v;
    }
}

// A finite extended number near 2^(e - 16383), or now and then a special one.
inline Extended Operand(Random &r, int e) {
    int sign = r.Below(2) << 15;
    switch (r.Below(64)) {
    case 0: return {0, (uint16_t)sign};
    case 1: return {1ull << 63, (uint16_t)(sign | clipdemo::Top)};
    case 2: return {Significand(r) | 1ull << 62, (uint16_t)(sign | clipdemo::Top)};  // quiet NaN
    case 3: return {1ull << 63 | (r.Next() >> 2 | 1), (uint16_t)(sign | clipdemo::Top)};  // signalling NaN
    case 4: return {Significand(r) >> (1 + r.Below(63)), (uint16_t)sign};  // subnormal
    }
    if (e < 1) e = 1;
    if (e > 0x7FFE) e = 0x7FFE;
    return {Significand(r), (uint16_t)(sign | e)};
}

inline int Normal(Extended x) { return Biased(x) && Biased(x) != clipdemo::Top; }

// A biased exponent: mostly where products and quotients stay in range, now
// and then near the bottom or the top of the range.
inline int Exponent(Random &r) {
    switch (r.Below(16)) {
    case 0: return 1 + r.Below(200);
    case 1: return 0x7FFE - r.Below(200);
    default: return 16383 - 300 + r.Below(600);
    }
}

// How far b's exponent lies below a's: close (cancellation, carries), around
// the 64 bits of a significand (the sticky bit of the alignment), beyond.
inline int Distance(Random &r) {
    switch (r.Below(4)) {
    case 0: return r.Below(4);
    case 1: return 60 + r.Below(10);
    case 2: return r.Below(160);
    default: return r.Below(600) - 300;
    }
}

// 2^-n * v modulo the odd number y.
inline uint64_t Halved(uint64_t v, uint64_t y, int n) {
    for (; n > 0; --n) v = v & 1 ? (uint64_t)(((u128)v + y) >> 1) : v >> 1;
    return v;
}

// a / b a hair above or below a tie between two extended numbers: all
// quotient bits after the half bit are zeros or all ones, and only the
// remainder tells which side of the tie the quotient lies. With x < y the
// quotient x*2^64/y has 64 bits and x*2^65 = odd*y +-1 puts it beside a half;
// with x >= y it has 65 bits and x*2^64 = odd*y +-1 puts it beside its
// last bit.
inline Case NearHalfQuotient(Random &r) {
    uint64_t y = Significand(r) | 1, x;
    if (r.Below(2)) {
        x = Halved(r.Below(2) ? 1 : y - 1, y, 65);
    } else {
        x = Halved(r.Below(2) ? 1 : y - 1, y, 64);
        if (x <= ~y) x += y;  // 65 bits when it fits
    }
    if (!x) x = y;
    int ea = 16383 + r.Below(64) - 32, eb = 16383 + r.Below(64) - 32;
    if (r.Below(8) == 0) ea -= 16300;  // a subnormal quotient
    return Case{Divide, clipdemo::Pack(r.Below(2), x, ea - 16446), {y, (uint16_t)(r.Below(2) << 15 | eb)}};
}

// a + b or a - b with b about half an ulp of a (a quarter when the
// difference falls below a power of two), plus bits beyond the 64 that
// align with a: only those decide.
inline Case NearHalfSum(Random &r) {
    int e = 68 + r.Below(0x7FFE - 68), d = 64 + r.Below(4);
    uint64_t a = r.Below(2) ? 1ull << 63 : Significand(r), beyond = r.Next() >> (127 - d);
    Extended x{a, (uint16_t)(r.Below(2) << 15 | e)}, y{1ull << 63 | beyond, (uint16_t)(r.Below(2) << 15 | (e - d))};
    Case c{r.Below(2) ? Add : Subtract, x, y};
    if (r.Below(2)) c.a = y, c.b = x;
    return c;
}

// A case: mostly the four operations, then stores, loads and truncations.
inline Case Next(Random &r) {
    int pick = r.Below(32);
    if (pick < 2) return NearHalfQuotient(r);
    if (pick < 4) return NearHalfSum(r);
    if (pick < 24) {
        Op op = (Op)(pick % 4);
        int e = Exponent(r);
        Case c{op, Operand(r, e), Operand(r, e - Distance(r))};
        if (Normal(c.a) && r.Below(8) == 0) {  // nearly equal: cancellation
            c.b = c.a;
            c.b.m += r.Below(2048) - 1024;
            c.b.m |= 1ull << 63;
            c.b.se ^= r.Below(2) << 15;
        }
        if (r.Below(2)) {
            Extended t = c.a;
            c.a = c.b, c.b = t;
        }
        return c;
    }
    if (pick < 29) {
        // Near float's range, its subnormals and its overflow.
        Case c{Store, Operand(r, 16383 - 160 + r.Below(300)), {}};
        if (Normal(c.a) && r.Below(2)) {
            int s = 1 + r.Below(63);  // a tie at bit s - 1, or a hair off it
            c.a.m = ((c.a.m & ~0ull << s) | 1ull << (s - 1)) + (r.Below(3) - 1);
            c.a.m |= 1ull << 63;
        }
        return c;
    }
    if (pick < 31) {
        uint32_t u = (uint32_t)r.Next();
        if (r.Below(2)) u = (u & 0x807FFFFF) | (r.Below(2) ? 0 : 0x7F800000);  // subnormal, infinity or NaN
        return Case{Load, {u, 0}, {}};
    }
    return Case{Truncate, Operand(r, 16383 + r.Below(34) - 2), {}};
}

// The result of c as bits: an extended number, or a float or int in m.
inline Extended Software(const Case &c) {
    switch (c.op) {
    case Subtract: return c.a - c.b;
    case Add: return c.a + c.b;
    case Multiply: return c.a * c.b;
    case Divide: return c.a / c.b;
    case Store: return {Bits((float)c.a), 0};
    case Load: return Extended(Float((uint32_t)c.a.m));
    case Truncate: return {(uint32_t)(int)c.a, 0};
    default: return {};
    }
}

inline Extended X87(const Case &c) {
    long double a = Long(c.a), b = Long(c.b);
    switch (c.op) {
    case Subtract: return Soft(a - b);
    case Add: return Soft(a + b);
    case Multiply: return Soft(a * b);
    case Divide: return Soft(a / b);
    case Store: return {Bits((float)a), 0};
    case Load: return Soft((long double)Float((uint32_t)c.a.m));
    case Truncate: {
        // Out of int's range the conversion has no value in C++; the unit
        // gives INT_MIN.
        if (!(a > -2147483649.0L && a < 2147483648.0L)) return {0x80000000u, 0};
        return {(uint32_t)(int)a, 0};
    }
    default: return {};
    }
}

inline bool Same(Extended x, Extended y) { return x.m == y.m && x.se == y.se; }

inline void Print(FILE *out, const Case &c, Extended soft, Extended x87) {
    fprintf(out, "%04x:%016llx %s %04x:%016llx: software %04x:%016llx, x87 %04x:%016llx\n", c.a.se,
            (unsigned long long)c.a.m, OpName[c.op], c.b.se, (unsigned long long)c.b.m, soft.se,
            (unsigned long long)soft.m, x87.se, (unsigned long long)x87.m);
}

}  // namespace cases
