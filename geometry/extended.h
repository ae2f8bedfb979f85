// Extended precision in integer arithmetic: the x87 unit's 80-bit format
// and its subtract, add, multiply and divide at 64-bit precision, rounded to
// nearest-even, and the store to single precision. Ext is the type the
// clipper's expressions are written in: long double where it is this format,
// these functions elsewhere (or when CLIPDEMO_SOFT_EXTENDED is defined), so
// that every machine computes the same numbers.
#pragma once

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

namespace clipdemo {

// An extended number as the x87 unit stores it: the 64-bit significand with
// its integer bit explicit, then the sign and the 15-bit biased exponent e.
// Normal: m*2^(e-16446), the top bit of m set. e = 0: subnormal or zero,
// m*2^-16445. e = 0x7FFF: infinity (m = 2^63) or NaN (more bits of m set).
struct Extended {
    uint64_t m;
    uint16_t se;  // sign << 15 | e

    Extended() = default;
    constexpr Extended(uint64_t m, uint16_t se) : m(m), se(se) {}
    explicit Extended(float f);
    explicit Extended(int n);
    explicit operator float() const;  // rounded to nearest-even, subnormals included
    explicit operator int() const;    // toward zero
};

using u128 = unsigned __int128;

enum { Top = 0x7FFF };                    // biased exponent of infinity and NaN
inline constexpr Extended Indefinite{0xC000000000000000, 0xFFFF};  // the x87 unit's NaN of an invalid operation

inline int Sign(Extended x) { return x.se >> 15; }
inline int Biased(Extended x) { return x.se & Top; }
inline int IsNaN(Extended x) { return Biased(x) == Top && x.m << 1; }
// x is m*2^Scale(x), for finite x.
inline int Scale(Extended x) { return (Biased(x) ? Biased(x) : 1) - 16446; }
inline Extended Infinity(int sign) { return {1ull << 63, (uint16_t)(sign << 15 | Top)}; }

inline int BitWidth(u128 v) {
    return v >> 64 ? 64 + (int)std::bit_width((uint64_t)(v >> 64)) : (int)std::bit_width((uint64_t)v);
}

// v shifted right by n, a 1 ORed into the lowest bit when bits fall out: later
// rounding still sees that the value lay above the cut.
inline u128 ShiftJam(u128 v, int n) {
    if (n >= 128) return v != 0;
    return v >> n | ((v & (((u128)1 << n) - 1)) != 0);
}

// m*2^q rounded to nearest-even at `bits` bits, but with no bit below 2^qmin
// (gradual underflow). Returns the significand; q becomes its scale.
inline uint64_t Nearest(u128 m, int &q, int bits, int qmin) {
    int cut = BitWidth(m) - bits;
    if (q + cut < qmin) cut = qmin - q;
    q += cut;
    if (cut <= 0) return (uint64_t)(m << -cut);
    m = cut >= 2 ? ShiftJam(m, cut - 2) : m << 1;  // the kept bits, then the half bit and the rest
    u128 r = m >> 2;
    int low = (int)m & 3;
    r += low > 2 || (low == 2 && (r & 1));
    if (r >> bits) {  // rounded up to the next power of two
        r >>= 1;
        ++q;
    }
    return (uint64_t)r;
}

// (-1)^sign * m*2^q rounded into an Extended; too large becomes infinity. The
// exponent range is the x87 unit's, far wider than the products and quotients
// of a few single-precision numbers need: none of them overflows or underflows.
inline Extended Pack(int sign, u128 m, int q) {
    uint64_t r = Nearest(m, q, 64, -16445);
    int e = r >> 63 ? q + 16446 : 0;
    if (e >= Top) return Infinity(sign);
    return {r, (uint16_t)(sign << 15 | e)};
}

// The NaN an operation with a NaN operand gives, as the x87 unit picks it:
// the NaN of larger significand (the positive one of equal ones), made quiet.
inline Extended Quiet(Extended a, Extended b) {
    int take_a = IsNaN(a) && (!IsNaN(b) || a.m > b.m || (a.m == b.m && !Sign(a)));
    Extended r = take_a ? a : b;
    r.m |= 1ull << 62;
    return r;
}

inline Extended Add(Extended a, Extended b) {
    if (Biased(a) == Top || Biased(b) == Top) {
        if (IsNaN(a) || IsNaN(b)) return Quiet(a, b);
        if (Biased(a) != Biased(b)) return Biased(a) == Top ? a : b;
        return Sign(a) == Sign(b) ? a : Indefinite;  // infinities of opposite signs
    }
    int qa = Scale(a), qb = Scale(b);
    if (qa < qb || (qa == qb && a.m < b.m)) return Add(b, a);  // a the larger in magnitude
    // Aligned to a, with 63 bits below a's last: enough for the rounding,
    // the bits of b beyond them jammed into the lowest.
    u128 ma = (u128)a.m << 63, mb = ShiftJam((u128)b.m << 63, qa - qb);
    if (Sign(a) == Sign(b)) return Pack(Sign(a), ma + mb, qa - 63);
    return Pack(ma == mb ? 0 : Sign(a), ma - mb, qa - 63);  // exact cancellation gives +0
}

inline Extended Sub(Extended a, Extended b) {
    if (IsNaN(a) || IsNaN(b)) return Quiet(a, b);
    b.se ^= 0x8000;
    return Add(a, b);
}

inline Extended Mul(Extended a, Extended b) {
    int sign = Sign(a) ^ Sign(b);
    if (IsNaN(a) || IsNaN(b)) return Quiet(a, b);
    if (Biased(a) == Top || Biased(b) == Top) return !a.m || !b.m ? Indefinite : Infinity(sign);  // 0 times infinity
    return Pack(sign, (u128)a.m * b.m, Scale(a) + Scale(b));
}

inline Extended Div(Extended a, Extended b) {
    int sign = Sign(a) ^ Sign(b);
    if (IsNaN(a) || IsNaN(b)) return Quiet(a, b);
    if (Biased(a) == Top) return Biased(b) == Top ? Indefinite : Infinity(sign);
    if (Biased(b) == Top || !a.m) return b.m ? Extended{0, (uint16_t)(sign << 15)} : Indefinite;  // 0/0
    if (!b.m) return Infinity(sign);
    // Both significands normalized: the quotient of the 128-bit division has
    // 64 or 65 bits. Two bits more tell where the remainder lies against half
    // the divisor, all the rounding needs of it.
    int sa = std::countl_zero(a.m), sb = std::countl_zero(b.m);
    uint64_t x = a.m << sa, y = b.m << sb;
    u128 n = (u128)x << 64, quo = n / y;
    uint64_t rem = (uint64_t)(n % y), rest = y - rem;
    int f = !rem ? 0 : rem < rest ? 1 : rem == rest ? 2 : 3;
    return Pack(sign, quo << 2 | f, Scale(a) - sa - Scale(b) + sb - 64 - 2);
}

// Exact: every float is an extended number.
inline Extended::Extended(float f) {
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    int sign = u >> 31, e = u >> 23 & 0xFF;
    uint64_t frac = u & 0x7FFFFF;
    if (e == 0xFF) {  // infinity, or a NaN, which loading makes quiet
        *this = {1ull << 63 | frac << 40 | (frac ? 1ull << 62 : 0), (uint16_t)(sign << 15 | Top)};
        return;
    }
    if (!e && !frac) {
        *this = {0, (uint16_t)(sign << 15)};
        return;
    }
    int shift = e ? 0 : std::countl_zero(frac) - 40;  // a subnormal float is normal here
    m = (e ? frac | 1 << 23 : frac) << (40 + shift);
    se = (uint16_t)(sign << 15 | ((e ? e : 1 - shift) - 127 + 16383));
}

inline Extended::Extended(int n) { *this = Pack(n < 0, n < 0 ? -(u128)n : (u128)n, 0); }

inline Extended::operator float() const {
    uint32_t u = (uint32_t)Sign(*this) << 31;
    if (Biased(*this) == Top) {
        u |= 0x7F800000 | (uint32_t)(m >> 40 & 0x7FFFFF);  // a NaN keeps its top bits, made quiet
        if (m << 1) u |= 1 << 22;
    } else {
        int q = Scale(*this);
        uint32_t r = (uint32_t)Nearest(m, q, 24, -149);
        int e = r >> 23 ? q + 150 : 0;
        u |= e >= 0xFF ? 0x7F800000 : (uint32_t)e << 23 | (r & 0x7FFFFF);
    }
    float f;
    memcpy(&f, &u, sizeof f);
    return f;
}

// Outside int's range, and for NaN, the x87 unit's integer indefinite.
inline Extended::operator int() const {
    int q = Scale(*this);
    if (Biased(*this) == Top || q > -33) return INT_MIN;
    int64_t t = q > -64 ? (int64_t)(m >> -q) : 0;
    return (int)(Sign(*this) ? -t : t);
}

inline Extended operator+(Extended a, Extended b) { return Add(a, b); }
inline Extended operator-(Extended a, Extended b) { return Sub(a, b); }
inline Extended operator*(Extended a, Extended b) { return Mul(a, b); }
inline Extended operator/(Extended a, Extended b) { return Div(a, b); }

#if defined(CLIPDEMO_SOFT_EXTENDED) || __LDBL_MANT_DIG__ != 64
using Ext = Extended;
inline constexpr char Arithmetic[] = "software extended";
#else
using Ext = long double;
inline constexpr char Arithmetic[] = "x87 extended";
#endif

}  // namespace clipdemo
