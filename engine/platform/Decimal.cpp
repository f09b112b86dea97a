// Decimal arithmetic, conversions and parsing.
//
// Sections:
//   1. Powers of ten and the wide integer used when an exact intermediate exceeds 128 bits
//   2. Rounding an exact intermediate to a representable decimal
//   3. Arithmetic and comparison
//   4. Conversions to and from binary floating point and integers
//   5. Parsing
//   6. Formatting entry points
//
// Every operation computes its exact result (or, for a non-terminating quotient, one extra digit
// plus a "something non-zero follows" flag) and then rounds once, half to even, to the largest
// scale that fits both 28 decimals and the 96-bit coefficient. unsigned __int128 carries the
// common cases; the wide integer only the rare ones with large scale differences.

#include "engine/platform/Decimal.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/platform/NumberFormat.h"

namespace engine {

using u128 = unsigned __int128;

// ---------------------------------------------------------------------------------------------
// 1. Powers of ten and the wide integer
// ---------------------------------------------------------------------------------------------
namespace {

constexpr u128 COEFFICIENT_LIMIT = static_cast<u128>(1) << 96;  // every coefficient is below
constexpr u128 MAX_COEFFICIENT = COEFFICIENT_LIMIT - 1;
constexpr u128 U128_MAX = ~static_cast<u128>(0);

struct Pow10Table {
    u128 value[39];
    constexpr Pow10Table() : value() {
        value[0] = 1;
        for (int i = 1; i < 39; ++i) value[i] = value[i - 1] * 10;
    }
};
constexpr Pow10Table POW10;

/// Largest u128 that can be multiplied by 10^k without wrapping.
struct MulLimitTable {
    u128 value[39];
    constexpr MulLimitTable() : value() {
        for (int i = 0; i < 39; ++i) value[i] = U128_MAX / POW10.value[i];
    }
};
constexpr MulLimitTable MUL_LIMIT;

/// Number of significant bits of `v`, 0..64. On x86-64 without lzcnt this is bsr, which leaves
/// its destination as it was for a zero source, so the processor waits for the last write of
/// that register, often the end of the previous operation; a fresh zero there cuts the chain.
inline int BitLength64(uint64_t v) {
#if defined(__x86_64__) && !defined(__LZCNT__)
    uint64_t index = 0;
    __asm__("bsrq %1, %0" : "+r"(index) : "rm"(v) : "cc");
    return v == 0 ? 0 : static_cast<int>(index) + 1;
#else
    return v == 0 ? 0 : 64 - __builtin_clzll(v);
#endif
}

/// 2^96 * 10^k for k = 0..9: a value below entry k fits the coefficient after dropping k digits.
struct DropLimitTable {
    u128 value[10];
    constexpr DropLimitTable() : value() {
        for (int i = 0; i < 10; ++i) value[i] = COEFFICIENT_LIMIT * POW10.value[i];
    }
};
constexpr DropLimitTable DROP_LIMIT;

/// How many digits a value below 2^128 must drop to fit the coefficient, read from its high 64
/// bits (2^96 * 10^d has no low ones): for each bit length of those, the count its smallest
/// value needs, which the others of that length need too or exceed by one (a bit spans less than
/// a digit); `above[d]` is the largest high word that d digits suffice for.
struct DropCountTable {
    uint8_t least[65];
    uint64_t above[11];
    constexpr DropCountTable() : least(), above() {
        for (int d = 0; d < 10; ++d) above[d] = static_cast<uint64_t>(DROP_LIMIT.value[d] >> 64) - 1;
        above[10] = ~uint64_t{0};
        for (int bits = 1; bits <= 64; ++bits) {
            const uint64_t smallest = uint64_t{1} << (bits - 1);
            uint8_t d = 0;
            while (smallest > above[d]) ++d;
            least[bits] = d;
        }
    }
    int For(u128 value) const {
        const uint64_t high = static_cast<uint64_t>(value >> 64);
        const int guess = least[BitLength64(high)];
        return guess + (high > above[guess] ? 1 : 0);
    }
};
constexpr DropCountTable DROP_COUNT;

constexpr uint32_t POW10_32[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

/// n / d with the remainder in `remainder`, for a divisor of at most 64 bits. On x86-64 the two
/// halves go through the processor's 128-by-64 division instead of the generic library call.
inline u128 DivideBy64(u128 n, uint64_t d, uint64_t& remainder) {
#if defined(__x86_64__)
    const uint64_t high = static_cast<uint64_t>(n >> 64);
    const uint64_t low = static_cast<uint64_t>(n);
    const uint64_t qHigh = high / d;
    uint64_t rHigh = high % d;
    uint64_t qLow;
    // rHigh < d, so the quotient fits 64 bits and divq cannot fault.
    __asm__("divq %[d]" : "=a"(qLow), "=d"(rHigh) : [d] "r"(d), "a"(low), "d"(rHigh));
    remainder = rHigh;
    return (static_cast<u128>(qHigh) << 64) | qLow;
#else
    const u128 q = n / d;
    remainder = static_cast<uint64_t>(n - q * d);
    return q;
#endif
}

/// (high * 2^64 + low) / d for high < d, so that the quotient has 64 bits: one 128-by-64
/// division, where DivideBy64 needs a second one for the high half.
inline uint64_t DivideNarrow(uint64_t high, uint64_t low, uint64_t d, uint64_t& remainder) {
#if defined(__x86_64__)
    uint64_t q;
    __asm__("divq %[d]" : "=a"(q), "=d"(remainder) : [d] "r"(d), "a"(low), "d"(high));
    return q;
#else
    const u128 n = (static_cast<u128>(high) << 64) | low;
    const uint64_t q = static_cast<uint64_t>(n / d);
    remainder = low - q * d;
    return q;
#endif
}

/// The high 128 bits of the 256-bit product a * (b1 * 2^64 + b0), and the 64 bits below them
/// in `below`. On x86-64 the four partial products and their carries are spelled out in
/// assembly: GCC's own code for them spills to the stack. The words of b are read from memory
/// (they come from a table): held in registers, even known constants would need saving.
inline u128 MultiplyHigh(u128 a, const uint64_t& b0, const uint64_t& b1, uint64_t& below) {
    const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
#if defined(__x86_64__)
    uint64_t middle, low, high = 0, rax, rdx;
    __asm__("mulq %[b0]\n\t"  // a0 * b0: only its high half, a carry into the middle digit
            "movq %%rdx, %[middle]\n\t"
            "movq %[a0], %%rax\n\t"
            "mulq %[b1]\n\t"  // a0 * b1
            "addq %%rax, %[middle]\n\t"
            "movq %%rdx, %[low]\n\t"
            "adcq $0, %[low]\n\t"
            "movq %[a1], %%rax\n\t"
            "mulq %[b0]\n\t"  // a1 * b0
            "addq %%rax, %[middle]\n\t"
            "adcq %%rdx, %[low]\n\t"
            "adcq $0, %[high]\n\t"
            "movq %[a1], %%rax\n\t"
            "mulq %[b1]\n\t"  // a1 * b1
            "addq %%rax, %[low]\n\t"
            "adcq %%rdx, %[high]"
            : [middle] "=&r"(middle), [low] "=&r"(low), [high] "+&r"(high), "=&a"(rax), "=&d"(rdx)
            : "3"(a0), [a0] "r"(a0), [a1] "r"(a1), [b0] "m"(b0), [b1] "m"(b1)
            : "cc");
    below = middle;
    return (static_cast<u128>(high) << 64) | low;
#else
    const u128 p00 = static_cast<u128>(a0) * b0, p01 = static_cast<u128>(a0) * b1;
    const u128 p10 = static_cast<u128>(a1) * b0, p11 = static_cast<u128>(a1) * b1;
    const u128 middle = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
    below = static_cast<uint64_t>(middle);
    return p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
#endif
}


/// v + small, carried by 64-bit additions (see MultiplyHigh).
inline u128 AddSmall(u128 v, uint64_t small) {
    uint64_t low = static_cast<uint64_t>(v), high = static_cast<uint64_t>(v >> 64);
    high += __builtin_add_overflow(low, small, &low);
    return (static_cast<u128>(high) << 64) | low;
}

/// Division by 10^k for k = 1..18 as multiplications, a fraction of the cost of a division.
/// floor(2^128 / 10^k), in `low[k]` and `high[k]`, is its reciprocal; the high half of its
/// product with n falls short of n / 10^k by less than one, so the quotient is that or one more,
/// and the remainder tells which.
struct Pow10Reciprocals {
    static constexpr int MAX_POWER = 18;  // twice 10^18 still fits the 64-bit remainder
    uint64_t low[MAX_POWER + 1];
    uint64_t high[MAX_POWER + 1];
    uint64_t divisor[MAX_POWER + 1];  // 10^k
    uint64_t half[MAX_POWER + 1];     // 10^k / 2
    constexpr Pow10Reciprocals() : low(), high(), divisor(), half() {
        for (int k = 1; k <= MAX_POWER; ++k) {
            const u128 reciprocal = U128_MAX / POW10.value[k];  // 10^k does not divide 2^128
            low[k] = static_cast<uint64_t>(reciprocal);
            high[k] = static_cast<uint64_t>(reciprocal >> 64);
            divisor[k] = static_cast<uint64_t>(POW10.value[k]);
            half[k] = divisor[k] / 2;
        }
    }
};
constexpr Pow10Reciprocals POW10_RECIPROCAL;

/// n / 10^k with the remainder in `remainder`, for k = 1..18.
inline u128 DivideByPow10(u128 n, int k, uint64_t& remainder) {
    uint64_t below;
    const u128 estimate = MultiplyHigh(n, POW10_RECIPROCAL.low[k], POW10_RECIPROCAL.high[k], below);
    const uint64_t d = POW10_RECIPROCAL.divisor[k];
    // The remainder of the estimate is below 2 * 10^k < 2^64: the low 64 bits hold all of it.
    const uint64_t rest = static_cast<uint64_t>(n) - static_cast<uint64_t>(estimate) * d;
    const bool short_ = rest >= d;
    remainder = short_ ? rest - d : rest;
    return AddSmall(estimate, short_);
}

/// floor(n / 10^k + 1/2) in `quotient`, for k = 1..18, and whether the dropped part was exactly
/// a half (the quotient then is the upper neighbour). False when n + 10^k / 2 exceeds 128 bits.
inline bool DivideByPow10HalfUp(u128 n, int k, u128& quotient, bool& tie) {
    const uint64_t half = POW10_RECIPROCAL.half[k];
    uint64_t low = static_cast<uint64_t>(n), high = static_cast<uint64_t>(n >> 64);
    if (__builtin_add_overflow(low, half, &low) && ++high == 0) return false;
    const u128 shifted = (static_cast<u128>(high) << 64) | low;
    uint64_t below;
    const u128 estimate = MultiplyHigh(shifted, POW10_RECIPROCAL.low[k], POW10_RECIPROCAL.high[k], below);
    const uint64_t d = POW10_RECIPROCAL.divisor[k];
    const uint64_t rest = low - static_cast<uint64_t>(estimate) * d;
    // A remainder of zero, or of d for an estimate one short, is a tie.
    tie = (rest == 0) | (rest == d);
    quotient = AddSmall(estimate, rest >= d);
    return true;
}

/// Number of significant bits of `v`.
inline int BitLength(u128 v) {
    const uint64_t high = static_cast<uint64_t>(v >> 64);
    return high != 0 ? 64 + BitLength64(high) : BitLength64(static_cast<uint64_t>(v));
}

/// floor(x * p / y) for a divisor of 65 to 96 bits and a product below y * 2^128 (so that the
/// quotient has 128 bits): long division in 64-bit digits (Knuth's algorithm D) with 128-by-64
/// divisions for the digit estimates. Returns true when the division leaves a remainder.
bool DivideProduct(u128 x, u128 p, u128 y, u128& quotient) {
    // The product in four 64-bit digits.
    const uint64_t x0 = static_cast<uint64_t>(x), x1 = static_cast<uint64_t>(x >> 64);
    const uint64_t p0 = static_cast<uint64_t>(p), p1 = static_cast<uint64_t>(p >> 64);
    const u128 a = static_cast<u128>(x0) * p0, b = static_cast<u128>(x0) * p1;
    const u128 c = static_cast<u128>(x1) * p0, d = static_cast<u128>(x1) * p1;
    const u128 mid = (a >> 64) + static_cast<uint64_t>(b) + static_cast<uint64_t>(c);
    const u128 high = (b >> 64) + (c >> 64) + static_cast<uint64_t>(d) + (mid >> 64);
    const uint64_t n[4] = {static_cast<uint64_t>(a), static_cast<uint64_t>(mid), static_cast<uint64_t>(high),
                           static_cast<uint64_t>(d >> 64) + static_cast<uint64_t>(high >> 64)};

    // Normalise: the divisor's top bit at bit 127 (it has at most 96 bits, so the shift is 32 or more).
    const int s = 128 - BitLength(y);
    const u128 v = y << s;
    const uint64_t v1 = static_cast<uint64_t>(v >> 64), v0 = static_cast<uint64_t>(v);
    // The product is below y * 2^128: shifted, it still has four digits, and of a quotient of
    // three digits the top one is zero, so only the two below it are computed.
    uint64_t u[4] = {n[0] << s, (n[1] << s) | (n[0] >> (64 - s)), (n[2] << s) | (n[1] >> (64 - s)),
                     (n[3] << s) | (n[2] >> (64 - s))};
    uint64_t q[2];
    for (int j = 1; j >= 0; --j) {
        // Estimate the digit from the top two digits, then correct it with the third.
        uint64_t qhat;
        u128 rhat;
        if (u[j + 2] >= v1) {
            qhat = ~uint64_t{0};
            rhat = ((static_cast<u128>(u[j + 2]) << 64) | u[j + 1]) - static_cast<u128>(qhat) * v1;
        } else {
            uint64_t remainder;
            qhat = DivideNarrow(u[j + 2], u[j + 1], v1, remainder);
            rhat = remainder;
        }
        while ((rhat >> 64) == 0 && static_cast<u128>(qhat) * v0 > ((rhat << 64) | u[j])) {
            --qhat;
            rhat += v1;
        }
        // Subtract qhat times the divisor; add it back once if that went below zero.
        const u128 lowProduct = static_cast<u128>(qhat) * v0;
        const u128 highProduct = static_cast<u128>(qhat) * v1;
        const u128 t = (lowProduct >> 64) + static_cast<uint64_t>(highProduct);
        const uint64_t m0 = static_cast<uint64_t>(lowProduct), m1 = static_cast<uint64_t>(t);
        const uint64_t m2 = static_cast<uint64_t>(highProduct >> 64) + static_cast<uint64_t>(t >> 64);
        uint64_t r0, r1, r2;
        const bool b0 = __builtin_sub_overflow(u[j], m0, &r0);
        bool b1 = __builtin_sub_overflow(u[j + 1], m1, &r1);
        b1 |= __builtin_sub_overflow(r1, static_cast<uint64_t>(b0), &r1);
        bool b2 = __builtin_sub_overflow(u[j + 2], m2, &r2);
        b2 |= __builtin_sub_overflow(r2, static_cast<uint64_t>(b1), &r2);
        if (b2) {
            --qhat;
            const bool c0 = __builtin_add_overflow(r0, v0, &r0);
            bool c1 = __builtin_add_overflow(r1, v1, &r1);
            c1 |= __builtin_add_overflow(r1, static_cast<uint64_t>(c0), &r1);
            r2 += static_cast<uint64_t>(c1);
        }
        u[j] = r0;
        u[j + 1] = r1;
        u[j + 2] = r2;
        q[j] = qhat;
    }
    quotient = (static_cast<u128>(q[1]) << 64) | q[0];
    return (u[0] | u[1]) != 0;
}

/// How many of the quotient's digits beyond the 31 that rounding it can need are certainly
/// there, so that the dividend can be scaled by that many fewer powers of ten: x / y exceeds
/// 2^(bits of x - 1 - bits of y), and the quotient of x * 10^extra has at least that many more
/// digits than extra. 1233/4096 and 1234/4096 bracket log10(2).
int QuotientDigitsToSkip(u128 x, u128 y, int extra) {
    const int t = BitLength(x) - 1 - BitLength(y);
    const int digits = extra + (t >= 0 ? (t * 1233) >> 12 : -(((-t) * 1234 + 4095) >> 12)) - 1;
    const int skip = digits - 31;
    return skip < 0 ? 0 : skip > extra ? extra : skip;
}

/// Unsigned integer of up to 384 bits in little-endian 32-bit limbs.
struct Wide {
    static constexpr int CAPACITY = 12;
    uint32_t limb[CAPACITY] = {};
    int size = 0;  // limbs in use; limb[size - 1] != 0 unless size == 0

    static Wide From(u128 v) {
        Wide w;
        while (v != 0) {
            w.limb[w.size++] = static_cast<uint32_t>(v);
            v >>= 32;
        }
        return w;
    }
    bool IsZero() const { return size == 0; }
    bool FitsU128() const { return size <= 4; }
    u128 ToU128() const {
        u128 v = 0;
        for (int i = size - 1; i >= 0; --i) v = (v << 32) | limb[i];
        return v;
    }
    int BitLength() const {
        if (size == 0) return 0;
        return (size - 1) * 32 + (32 - __builtin_clz(limb[size - 1]));
    }
    void Trim() {
        while (size > 0 && limb[size - 1] == 0) --size;
    }
    void MulSmall(uint32_t m) {
        uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            uint64_t t = static_cast<uint64_t>(limb[i]) * m + carry;
            limb[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limb[size++] = static_cast<uint32_t>(carry);
    }
    void MulPow10(int k) {
        while (k >= 9) {
            MulSmall(POW10_32[9]);
            k -= 9;
        }
        if (k > 0) MulSmall(POW10_32[k]);
    }
    /// Divides in place; returns the remainder.
    uint32_t DivSmall(uint32_t d) {
        uint64_t rem = 0;
        for (int i = size - 1; i >= 0; --i) {
            uint64_t cur = (rem << 32) | limb[i];
            limb[i] = static_cast<uint32_t>(cur / d);
            rem = cur % d;
        }
        Trim();
        return static_cast<uint32_t>(rem);
    }
    /// The quotient by a divisor of 64 bits in `quotient`, two limbs at a time through 128-by-64
    /// divisions; returns the remainder.
    uint64_t DivideInto(uint64_t d, Wide& quotient) const {
        quotient = Wide();
        uint64_t rem = 0;
        int i = size - 1;
        if ((size & 1) != 0) {
            // An odd top limb on its own, so that the rest go in pairs.
            rem = limb[i] % d;
            quotient.limb[i] = static_cast<uint32_t>(limb[i] / d);
            --i;
        }
        for (; i > 0; i -= 2) {
            const u128 part = (static_cast<u128>(rem) << 64) | (static_cast<uint64_t>(limb[i]) << 32) | limb[i - 1];
            // rem < d, so the quotient of the part has 64 bits.
            const u128 q = engine::DivideBy64(part, d, rem);
            quotient.limb[i] = static_cast<uint32_t>(q >> 32);
            quotient.limb[i - 1] = static_cast<uint32_t>(q);
        }
        quotient.size = size;
        quotient.Trim();
        return rem;
    }
    /// Divides by 10^k in place; returns true when the remainder was not zero.
    bool DivPow10(int k) {
        bool sticky = false;
        while (k >= 9) {
            sticky |= DivSmall(POW10_32[9]) != 0;
            k -= 9;
        }
        if (k > 0) sticky |= DivSmall(POW10_32[k]) != 0;
        return sticky;
    }
};

/// Knuth's long division (algorithm D): quotient and remainder of n / d, d != 0.
void DivMod(const Wide& n, const Wide& d, Wide& quotient, Wide& remainder) {
    quotient = Wide();
    remainder = Wide();
    if (d.size == 1) {
        quotient = n;
        uint32_t r = quotient.DivSmall(d.limb[0]);
        if (r != 0) remainder.limb[remainder.size++] = r;
        return;
    }
    if (n.size < d.size) {
        remainder = n;
        return;
    }
    const int shift = __builtin_clz(d.limb[d.size - 1]);
    uint32_t u[Wide::CAPACITY + 1] = {};
    uint32_t v[Wide::CAPACITY] = {};
    for (int i = d.size - 1; i > 0; --i)
        v[i] = shift ? (d.limb[i] << shift) | (d.limb[i - 1] >> (32 - shift)) : d.limb[i];
    v[0] = d.limb[0] << shift;
    u[n.size] = shift ? n.limb[n.size - 1] >> (32 - shift) : 0;
    for (int i = n.size - 1; i > 0; --i)
        u[i] = shift ? (n.limb[i] << shift) | (n.limb[i - 1] >> (32 - shift)) : n.limb[i];
    u[0] = n.limb[0] << shift;

    const int m = n.size - d.size;
    const int dn = d.size;
    for (int j = m; j >= 0; --j) {
        uint64_t num = (static_cast<uint64_t>(u[j + dn]) << 32) | u[j + dn - 1];
        uint64_t qhat = num / v[dn - 1];
        uint64_t rhat = num % v[dn - 1];
        while (qhat > 0xFFFFFFFFull || qhat * v[dn - 2] > ((rhat << 32) | u[j + dn - 2])) {
            --qhat;
            rhat += v[dn - 1];
            if (rhat > 0xFFFFFFFFull) break;
        }
        int64_t borrow = 0;
        uint64_t carry = 0;
        for (int i = 0; i < dn; ++i) {
            uint64_t p = qhat * v[i] + carry;
            carry = p >> 32;
            int64_t t = static_cast<int64_t>(u[i + j]) - static_cast<int64_t>(p & 0xFFFFFFFFull) + borrow;
            u[i + j] = static_cast<uint32_t>(t);
            borrow = t >> 32;
        }
        int64_t t = static_cast<int64_t>(u[j + dn]) - static_cast<int64_t>(carry) + borrow;
        u[j + dn] = static_cast<uint32_t>(t);
        if (t < 0) {
            --qhat;
            uint64_t c = 0;
            for (int i = 0; i < dn; ++i) {
                uint64_t s = static_cast<uint64_t>(u[i + j]) + v[i] + c;
                u[i + j] = static_cast<uint32_t>(s);
                c = s >> 32;
            }
            u[j + dn] += static_cast<uint32_t>(c);
        }
        quotient.limb[j] = static_cast<uint32_t>(qhat);
    }
    quotient.size = m + 1;
    quotient.Trim();
    remainder.size = dn;
    for (int i = 0; i < dn; ++i)
        remainder.limb[i] = shift ? (u[i] >> shift) | (u[i + 1] << (32 - shift)) : u[i];
    remainder.Trim();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// 2. Rounding to a representable decimal
// ---------------------------------------------------------------------------------------------

/// Private access for the operations of this file.
struct DecimalOps {
    static Decimal Make(u128 coefficient, int scale, bool negative) {
        return Decimal(static_cast<uint64_t>(coefficient), static_cast<uint32_t>(coefficient >> 64),
                       (negative ? Decimal::SIGN_FLAG : 0u) | (static_cast<uint32_t>(scale) << Decimal::SCALE_SHIFT));
    }
    static u128 Coefficient(const Decimal& d) { return (static_cast<u128>(d.hi) << 64) | d.lo; }
    /// The raw sign bit, set also on a negative zero.
    static bool SignBit(const Decimal& d) { return (d.flags & Decimal::SIGN_FLAG) != 0; }

    struct Rounded {
        u128 coefficient;
        int scale;
    };

    /// Rounds value / 10^scale (plus a positive amount below one unit of the last digit of value
    /// when `sticky`) half to even to the largest scale <= 28 whose coefficient fits 96 bits.
    /// With `sticky` the caller guarantees that at least one digit is dropped.
    static Rounded Round128(u128 value, int scale, bool sticky) {
        const int forced = scale - Decimal::MAX_SCALE;
        const int needed = DROP_COUNT.For(value);
        const int drop = needed > forced ? needed : forced;
        if (drop == 0) return {value, scale};
        u128 q;
        bool tie;
        if (drop <= Pow10Reciprocals::MAX_POWER && drop <= scale && DivideByPow10HalfUp(value, drop, q, tie)) {
            // A tie goes to the even neighbour, unless something follows the dropped digits;
            // without branches, since which way the dropped part goes is as good as random.
            q &= ~static_cast<u128>(tie & !sticky);
            if (q <= MAX_COEFFICIENT) return {q, scale - drop};
            return RoundFrom(value, scale, drop + 1, sticky);  // rounding carried into bit 96
        }
        return RoundFrom(value, scale, drop, sticky);
    }

    /// Round128 from `drop` digits on, one more each time rounding carries into bit 96.
    [[gnu::noinline]] static Rounded RoundFrom(u128 value, int scale, int drop, bool sticky) {
        for (;;) {
            if (drop > scale) throw DecimalError::Overflow();
            // One division: the kept digits and the dropped part, compared with half a unit.
            u128 q, rest;
            if (drop <= Pow10Reciprocals::MAX_POWER) {
                uint64_t r;
                q = DivideByPow10(value, drop, r);
                rest = r;
            } else {
                q = value / POW10.value[drop];
                rest = value - q * POW10.value[drop];
            }
            const u128 half = POW10.value[drop] / 2;
            if (rest > half || (rest == half && (sticky || (q & 1) != 0))) ++q;
            if (q <= MAX_COEFFICIENT) return {q, scale - drop};
            ++drop;
        }
    }

    /// Round128 for a wide value: drops the digits that certainly go, then finishes in 128 bits.
    static Rounded RoundWide(Wide value, int scale, bool sticky) {
        if (value.FitsU128()) return Round128(value.ToU128(), scale, sticky);
        const int extraBits = value.BitLength() - 96;
        int least = (extraBits * 77) >> 8;  // 77/256 < log10(2): a lower bound on digits to drop
        if (scale - Decimal::MAX_SCALE > least) least = scale - Decimal::MAX_SCALE;
        const int predrop = least - 1;
        if (predrop > scale) throw DecimalError::Overflow();
        if (predrop > 0) {
            sticky |= value.DivPow10(predrop);
            scale -= predrop;
        }
        if (!value.FitsU128()) throw DecimalError::Overflow();
        return Round128(value.ToU128(), scale, sticky);
    }

    static Decimal Finish(const Rounded& r, bool negative) { return Make(r.coefficient, r.scale, negative); }

    static Decimal AddMagnitudes(const Decimal& a, const Decimal& b, bool negateB);
    static Decimal Multiply(const Decimal& a, const Decimal& b);
    /// When y divides x, the quotient at the natural scale (the difference of the operand
    /// scales) in `quotient`, or an overflow error when it does not fit there.
    static bool ExactAtNatural(u128 x, u128 y, int natural, bool negative, Decimal& quotient);
    static Decimal Divide(const Decimal& a, const Decimal& b);
    static Decimal Remainder(const Decimal& a, const Decimal& b);
    static int CompareMagnitudes(const Decimal& a, const Decimal& b);
};

Decimal Decimal::FromParts(uint64_t lo, uint32_t hi, bool negative, int scale) {
    if (scale < 0 || scale > MAX_SCALE) throw DecimalError::Overflow();
    return Decimal(lo, hi, (negative ? SIGN_FLAG : 0u) | (static_cast<uint32_t>(scale) << SCALE_SHIFT));
}

// ---------------------------------------------------------------------------------------------
// 3. Arithmetic and comparison
// ---------------------------------------------------------------------------------------------

Decimal Decimal::operator-() const noexcept { return Decimal(lo, hi, flags ^ SIGN_FLAG); }

Decimal DecimalOps::AddMagnitudes(const Decimal& a, const Decimal& b, bool negateB) {
    const bool signA = SignBit(a);
    const bool signB = SignBit(b) != negateB;
    u128 x = Coefficient(a);
    u128 y = Coefficient(b);
    int sa = a.Scale();
    int sb = b.Scale();
    const int scale = sa > sb ? sa : sb;
    const int shiftA = scale - sa;
    const int shiftB = scale - sb;
    // Aligned values below 2^127 leave room for the sum in 128 bits.
    constexpr u128 HALF = static_cast<u128>(1) << 127;
    const bool fits = (shiftA == 0 || x <= MUL_LIMIT.value[shiftA] / 2) && (shiftB == 0 || y <= MUL_LIMIT.value[shiftB] / 2);
    if (fits) {
        if (shiftA != 0) x *= POW10.value[shiftA];
        if (shiftB != 0) y *= POW10.value[shiftB];
        if (x < HALF && y < HALF) {
            u128 sum;
            bool negative = signA;
            if (signA == signB) {
                sum = x + y;
            } else if (x >= y) {
                sum = x - y;
            } else {
                sum = y - x;
                negative = !signA;
            }
            if (sum <= MAX_COEFFICIENT) return Make(sum, scale, negative);
            return Finish(Round128(sum, scale, false), negative);
        }
        x = Coefficient(a);
        y = Coefficient(b);
    }
    Wide wx = Wide::From(x);
    Wide wy = Wide::From(y);
    wx.MulPow10(shiftA);
    wy.MulPow10(shiftB);
    Wide sum;
    bool negative = signA;
    auto compare = [](const Wide& p, const Wide& q) {
        if (p.size != q.size) return p.size < q.size ? -1 : 1;
        for (int i = p.size - 1; i >= 0; --i)
            if (p.limb[i] != q.limb[i]) return p.limb[i] < q.limb[i] ? -1 : 1;
        return 0;
    };
    if (signA == signB) {
        uint64_t carry = 0;
        const int n = wx.size > wy.size ? wx.size : wy.size;
        for (int i = 0; i < n; ++i) {
            uint64_t s = static_cast<uint64_t>(wx.limb[i]) + wy.limb[i] + carry;
            sum.limb[i] = static_cast<uint32_t>(s);
            carry = s >> 32;
        }
        sum.size = n;
        if (carry != 0) sum.limb[sum.size++] = static_cast<uint32_t>(carry);
    } else {
        const Wide* big = &wx;
        const Wide* small = &wy;
        if (compare(wx, wy) < 0) {
            big = &wy;
            small = &wx;
            negative = !signA;
        }
        int64_t borrow = 0;
        for (int i = 0; i < big->size; ++i) {
            int64_t t = static_cast<int64_t>(big->limb[i]) - small->limb[i] + borrow;
            sum.limb[i] = static_cast<uint32_t>(t);
            borrow = t >> 32;
        }
        sum.size = big->size;
        sum.Trim();
    }
    return Finish(RoundWide(sum, scale, false), negative);
}

Decimal Decimal::RoundedSlow(u128 value, uint32_t flags) {
    const int scale = static_cast<int>((flags & SCALE_MASK) >> SCALE_SHIFT);
    return DecimalOps::Finish(DecimalOps::Round128(value, scale, false), (flags & SIGN_FLAG) != 0);
}

Decimal Decimal::AddSlow(const Decimal& a, const Decimal& b, uint32_t bFlags) {
    return DecimalOps::AddMagnitudes(a, b, ((b.flags ^ bFlags) & SIGN_FLAG) != 0);
}

Decimal DecimalOps::Multiply(const Decimal& a, const Decimal& b) {
    const bool negative = SignBit(a) != SignBit(b);
    const int scale = a.Scale() + b.Scale();
    if (a.hi == 0 && b.hi == 0 && (a.lo >> 32) == 0 && (b.lo >> 32) == 0) {
        // Two coefficients of at most 32 bits: a product needing a scale above 47 is below half
        // a unit of the 28th decimal (plain zero); otherwise even a zero product keeps its scale.
        if (scale > Decimal::MAX_SCALE + 19) return Decimal();
        const u128 product = static_cast<u128>(a.lo) * b.lo;
        if (scale <= Decimal::MAX_SCALE) return Make(product, scale, negative);
        return Finish(Round128(product, scale, false), negative);
    }
    if (a.hi == 0 && b.hi == 0) {
        const u128 product = static_cast<u128>(a.lo) * b.lo;
        if (product == 0) return Decimal();  // wider operands give a plain zero
        if (product <= MAX_COEFFICIENT && scale <= Decimal::MAX_SCALE) return Make(product, scale, negative);
        return Finish(Round128(product, scale, false), negative);
    }
    // 96 x 96 bits: four partial products in 128 bits, assembled in a wide value.
    const uint64_t aLo = a.lo, bLo = b.lo;
    const uint64_t aHi = a.hi, bHi = b.hi;
    const u128 ll = static_cast<u128>(aLo) * bLo;
    const u128 lh = static_cast<u128>(aLo) * bHi;
    const u128 hl = static_cast<u128>(aHi) * bLo;
    const u128 hh = static_cast<u128>(aHi) * bHi;  // below 2^64
    const u128 mid = lh + hl;                        // below 2^97, no wrap
    const u128 low = ll + (mid << 64);
    const bool carry = low < ll;
    const u128 high = hh + (mid >> 64) + (carry ? 1 : 0);
    if (high == 0 && low == 0) return Decimal();
    if (high == 0 && low <= MAX_COEFFICIENT && scale <= Decimal::MAX_SCALE) return Make(low, scale, negative);
    if (high == 0) return Finish(Round128(low, scale, false), negative);
    Wide w;
    u128 parts[2] = {low, high};
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < 4; ++i) w.limb[p * 4 + i] = static_cast<uint32_t>(parts[p] >> (32 * i));
    w.size = 8;
    w.Trim();
    return Finish(RoundWide(w, scale, false), negative);
}

Decimal Decimal::MultiplySlow(const Decimal& a, const Decimal& b) { return DecimalOps::Multiply(a, b); }

inline bool DecimalOps::ExactAtNatural(u128 x, u128 y, int natural, bool negative, Decimal& quotient) {
    u128 q;
    if (((x | y) >> 64) == 0) {
        const uint64_t x64 = static_cast<uint64_t>(x), y64 = static_cast<uint64_t>(y);
        q = x64 / y64;
        if (x64 % y64 != 0) return false;
    } else {
        q = x / y;
        if (q * y != x) return false;
    }
    if (natural >= 0) {
        quotient = Make(q, natural, negative);
    } else {
        if (q > MAX_COEFFICIENT / POW10.value[-natural]) throw DecimalError::Overflow();
        quotient = Make(q * POW10.value[-natural], 0, negative);
    }
    return true;
}

Decimal DecimalOps::Divide(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw DecimalError::DivideByZero();
    const bool negative = SignBit(a) != SignBit(b);
    const u128 x = Coefficient(a);
    const u128 y = Coefficient(b);
    const int natural = a.Scale() - b.Scale();

    // A quotient that is exact at the natural scale keeps it (4.00 / 2 = 2.00). For 64-bit
    // coefficients that takes one division; wider ones wait until the quotient below has shown
    // no remainder, which an exact quotient leaves and most others do not.
    const bool narrow = ((x | y) >> 64) == 0;
    Decimal exact;
    if (narrow && ExactAtNatural(x, y, natural, negative, exact)) return exact;

    // Otherwise: one digit beyond the largest scale, then a single rounding. Digits of the
    // quotient that the rounding drops anyway are not computed: a quotient at a scale `skip`
    // lower, with the remainder as the sticky part, rounds to the same value as long as the
    // rounding still drops one of its digits (checked, and recomputed in full otherwise).
    const int extra = Decimal::MAX_SCALE + 1 - natural;  // 1..57
    int skip = QuotientDigitsToSkip(x, y, extra);
    Rounded r;
    bool remainder = true;
    for (;;) {
        const int used = extra - skip;
        const int scale = Decimal::MAX_SCALE + 1 - skip;
        if ((y >> 64) != 0 && used < 39 && BitLength(x) + BitLength(POW10.value[used]) <= BitLength(y) + 127) {
            u128 q;
            const bool inexact = DivideProduct(x, POW10.value[used], y, q);
            if (skip > 0 && q < COEFFICIENT_LIMIT) {
                skip = 0;
                continue;
            }
            remainder = inexact;
            r = Round128(q, scale, inexact);
        } else if (used < 39 && x <= MUL_LIMIT.value[used] && (y >> 64) == 0) {
            uint64_t rest;
            const u128 q = DivideBy64(x * POW10.value[used], static_cast<uint64_t>(y), rest);
            if (skip > 0 && q < COEFFICIENT_LIMIT) {
                skip = 0;
                continue;
            }
            remainder = rest != 0;
            r = Round128(q, scale, remainder);
        } else {
            Wide n = Wide::From(x);
            n.MulPow10(used);
            Wide q, rem;
            bool inexact;
            if ((y >> 64) == 0) {
                inexact = n.DivideInto(static_cast<uint64_t>(y), q) != 0;
            } else {
                DivMod(n, Wide::From(y), q, rem);
                inexact = !rem.IsZero();
            }
            if (skip > 0 && q.BitLength() <= 96) {
                skip = 0;
                continue;
            }
            remainder = inexact;
            r = RoundWide(q, scale, inexact);
        }
        break;
    }
    // x * 10^used = q * y + remainder: a remainder rules out y dividing x.
    if (!narrow && !remainder && ExactAtNatural(x, y, natural, negative, exact)) return exact;
    // No more decimals than the quotient needs (1 / 4 = 0.25, and a rounded quotient drops the
    // zeros it ends with), unlike an exact quotient at the natural scale above. At most 28 zeros
    // go, so each chunk of 16, 8, 4, 2 and 1 is tried once, largest first; a coefficient that is
    // not a multiple of 2^k cannot be one of 10^k, which spares most divisions. (Here a division
    // measured faster than a multiplication by the inverse of 5^k.)
    for (const int k : {16, 8, 4, 2, 1}) {
        if (r.scale < k || (static_cast<uint64_t>(r.coefficient) & ((uint64_t{1} << k) - 1)) != 0) continue;
        uint64_t rest;
        const u128 q = DivideBy64(r.coefficient, static_cast<uint64_t>(POW10.value[k]), rest);
        if (rest != 0) continue;
        r.coefficient = q;
        r.scale -= k;
    }
    return Finish(r, negative);
}

Decimal operator/(const Decimal& a, const Decimal& b) { return DecimalOps::Divide(a, b); }

int DecimalOps::CompareMagnitudes(const Decimal& a, const Decimal& b) {
    u128 x = Coefficient(a);
    u128 y = Coefficient(b);
    int sa = a.Scale();
    int sb = b.Scale();
    if (sa == sb) return x < y ? -1 : x > y ? 1 : 0;
    // Scale the one with fewer decimals up; if that would wrap, it is certainly the larger.
    if (sa < sb) {
        const int k = sb - sa;
        if (x > MUL_LIMIT.value[k]) return 1;
        x *= POW10.value[k];
    } else {
        const int k = sa - sb;
        if (y > MUL_LIMIT.value[k]) return -1;
        y *= POW10.value[k];
    }
    return x < y ? -1 : x > y ? 1 : 0;
}

int Decimal::CompareSlow(const Decimal& a, const Decimal& b) noexcept {
    const bool za = a.IsZero();
    const bool zb = b.IsZero();
    if (za && zb) return 0;
    const bool na = a.IsNegative();
    const bool nb = b.IsNegative();
    if (na != nb) return na ? -1 : 1;
    const int m = DecimalOps::CompareMagnitudes(a, b);
    return na ? -m : m;
}

Decimal DecimalOps::Remainder(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw DecimalError::DivideByZero();
    if (a.IsZero()) return a;
    const bool negative = SignBit(a);
    const int order = CompareMagnitudes(a, b);
    const int scale = a.Scale() > b.Scale() ? a.Scale() : b.Scale();
    // A dividend smaller than the divisor is the remainder as it stands, with its own scale.
    if (order < 0) return a;
    if (order == 0) return Make(0, scale, negative);
    // Exact remainder of the coefficients aligned to the larger scale.
    u128 x = Coefficient(a);
    u128 y = Coefficient(b);
    const int shiftA = scale - a.Scale();
    const int shiftB = scale - b.Scale();
    if ((shiftA == 0 || x <= MUL_LIMIT.value[shiftA]) && (shiftB == 0 || y <= MUL_LIMIT.value[shiftB])) {
        x *= POW10.value[shiftA];
        y *= POW10.value[shiftB];
        return Make(x % y, scale, negative);
    }
    Wide wx = Wide::From(x);
    Wide wy = Wide::From(y);
    wx.MulPow10(shiftA);
    wy.MulPow10(shiftB);
    Wide q, r;
    DivMod(wx, wy, q, r);
    return Make(r.ToU128(), scale, negative);
}

Decimal operator%(const Decimal& a, const Decimal& b) { return DecimalOps::Remainder(a, b); }

Decimal Decimal::Truncate() const noexcept {
    const int s = Scale();
    if (s == 0) return *this;
    const u128 c = DecimalOps::Coefficient(*this) / POW10.value[s];
    return DecimalOps::Make(c, 0, DecimalOps::SignBit(*this));
}

Decimal Decimal::Round(int decimals) const {
    if (decimals < 0 || decimals > MAX_SCALE) throw DecimalError::Overflow();
    const int s = Scale();
    if (s <= decimals) return *this;
    const int drop = s - decimals;
    const u128 c = DecimalOps::Coefficient(*this);
    const u128 head = drop > 1 ? c / POW10.value[drop - 1] : c;
    const bool rest = drop > 1 && head * POW10.value[drop - 1] != c;
    const unsigned digit = static_cast<unsigned>(head % 10);
    u128 q = head / 10;
    if (digit > 5 || (digit == 5 && (rest || (q & 1) != 0))) ++q;
    return DecimalOps::Make(q, decimals, DecimalOps::SignBit(*this));
}

// ---------------------------------------------------------------------------------------------
// 4. Conversions
// ---------------------------------------------------------------------------------------------
namespace {

constexpr double DOUBLE_POW10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                   1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

/// Rounds a non-negative double to the nearest integer, ties to even.
uint64_t RoundHalfEven(double value) {
    uint64_t whole = static_cast<uint64_t>(value);
    const double fraction = value - static_cast<double>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0)) ++whole;
    return whole;
}

/// Shared by FromDouble and FromFloat: scales |value| so that its integer part has `digits`
/// significant digits, rounds it, and removes trailing zeros the scaling introduced.
/// `exponent` is the binary exponent e with |value| = m * 2^e, 0.5 <= m < 1.
Decimal FromBinary(double magnitude, int exponent, bool negative, int digits) {
    if (exponent > 96) throw DecimalError::Overflow();
    if (exponent < -94) return Decimal();
    // exponent * log10(2), scaled by 2^16.
    int power = (digits - 1) - ((exponent * 19728) >> 16);
    const double upper = DOUBLE_POW10[digits];
    const double lower = DOUBLE_POW10[digits - 1];
    if (power >= 0) {
        if (power > Decimal::MAX_SCALE) power = Decimal::MAX_SCALE;
        magnitude *= DOUBLE_POW10[power];
    } else if (power != -1 || magnitude >= upper) {
        magnitude /= DOUBLE_POW10[-power];
    } else {
        power = 0;
    }
    if (magnitude < lower && power < Decimal::MAX_SCALE) {
        magnitude *= 10;
        ++power;
    }
    uint64_t mantissa = RoundHalfEven(magnitude);
    if (mantissa == 0) return Decimal();
    if (power < 0) {
        const u128 c = static_cast<u128>(mantissa) * POW10.value[-power];
        if (c > MAX_COEFFICIENT) throw DecimalError::Overflow();
        return DecimalOps::Make(c, 0, negative);
    }
    int removable = power < digits - 1 ? power : digits - 1;
    while (removable > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --power;
        --removable;
    }
    return DecimalOps::Make(mantissa, power, negative);
}

}  // namespace

Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) throw DecimalError::Overflow();
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
    return FromBinary(std::fabs(value), exponent, std::signbit(value), 15);
}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) throw DecimalError::Overflow();
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 126;
    return FromBinary(std::fabs(static_cast<double>(value)), exponent, std::signbit(value), 7);
}

double Decimal::ToDouble() const noexcept {
    // The platform's conversion, reproduced rather than improved: the coefficient as a double
    // divided by the power of ten. Close to, but not always, the nearest double
    // (0.3333333333333333333333333333 gives 0.33333333333333337); formulas depend on this.
    constexpr double TWO_TO_64 = 18446744073709551616.0;
    double result = (static_cast<double>(lo) + static_cast<double>(hi) * TWO_TO_64) / DOUBLE_POW10[Scale()];
    return IsNegative() ? -result : result;
}

int64_t Decimal::ToInt64() const {
    const u128 whole = DecimalOps::Coefficient(*this) / POW10.value[Scale()];
    if (IsNegative()) {
        if (whole > static_cast<u128>(std::numeric_limits<int64_t>::max()) + 1)
            throw DecimalError(DecimalError::Kind::OVERFLOW, "Value was either too large or too small for an Int64.");
        return static_cast<int64_t>(0u - static_cast<uint64_t>(whole));
    }
    if (whole > static_cast<u128>(std::numeric_limits<int64_t>::max()))
        throw DecimalError(DecimalError::Kind::OVERFLOW, "Value was either too large or too small for an Int64.");
    return static_cast<int64_t>(whole);
}

int32_t Decimal::ToInt32Slow() const {
    const u128 whole = DecimalOps::Coefficient(*this) / POW10.value[Scale()];
    const u128 limit = IsNegative() ? static_cast<u128>(2147483648u) : static_cast<u128>(2147483647u);
    if (whole > limit)
        throw DecimalError(DecimalError::Kind::OVERFLOW, "Value was either too large or too small for an Int32.");
    const int64_t v = static_cast<int64_t>(whole);
    return static_cast<int32_t>(IsNegative() ? -v : v);
}

// ---------------------------------------------------------------------------------------------
// 5. Parsing
// ---------------------------------------------------------------------------------------------
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool StartsWith(std::string_view text, size_t at, const std::string& what) {
    return !what.empty() && text.size() - at >= what.size() && text.compare(at, what.size(), what) == 0;
}

enum class ParseStatus { OK, FORMAT, OVERFLOW_ };

// Reads the culture's positive or negative sign at `p`, if one stands there.
bool TakeSign(std::string_view text, size_t& p, const Culture::NumberInfo& info, bool& signSeen, bool& negative) {
    if (StartsWith(text, p, info.positiveSign)) {
        p += info.positiveSign.size();
    } else if (StartsWith(text, p, info.negativeSign)) {
        p += info.negativeSign.size();
        negative = true;
    } else {
        return false;
    }
    signSeen = true;
    return true;
}

/// The number style of the platform's decimal parser; see Decimal::Parse.
ParseStatus ParseNumber(std::string_view text, const Culture& culture, Decimal& out) {
    const Culture::NumberInfo& info = culture.Numbers();
    const std::string& decimalSeparator = info.decimalSeparator;
    const std::string& groupSeparator = info.groupSeparator;
    size_t p = 0;
    const size_t end = text.size();
    bool signSeen = false;
    bool negative = false;

    // Leading white space, then at most one sign; no white space after the sign.
    while (p < end) {
        if (!signSeen && IsWhite(text[p])) {
            ++p;
        } else if (signSeen || !TakeSign(text, p, info, signSeen, negative)) {
            break;
        }
    }

    // Significant digits (leading zeros dropped) and the position of the decimal point:
    // value = 0.d1d2d3... * 10^pointPosition.
    constexpr int KEPT_DIGITS = 40;
    uint8_t digits[KEPT_DIGITS];
    int digitCount = 0;
    bool nonZeroTail = false;
    int pointPosition = 0;
    bool anyDigit = false;
    bool nonZero = false;
    bool decimalSeen = false;
    while (p < end) {
        const char c = text[p];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            if (c != '0' || nonZero) {
                if (digitCount < KEPT_DIGITS)
                    digits[digitCount++] = static_cast<uint8_t>(c - '0');
                else if (c != '0')
                    nonZeroTail = true;
                if (!decimalSeen) ++pointPosition;
                nonZero = true;
            } else if (decimalSeen) {
                --pointPosition;
            }
            ++p;
        } else if (!decimalSeen && StartsWith(text, p, decimalSeparator)) {
            decimalSeen = true;
            p += decimalSeparator.size();
        } else if (anyDigit && !decimalSeen && StartsWith(text, p, groupSeparator)) {
            p += groupSeparator.size();
        } else {
            break;
        }
    }
    if (!anyDigit) return ParseStatus::FORMAT;

    // Trailing white space and at most one sign, if none came first.
    while (p < end) {
        if (IsWhite(text[p])) {
            ++p;
        } else if (signSeen || !TakeSign(text, p, info, signSeen, negative)) {
            break;
        }
    }
    while (p < end && text[p] == '\0') ++p;
    if (p != end) return ParseStatus::FORMAT;

    if (!nonZero) {
        const int scale = -pointPosition < 0 ? 0 : (-pointPosition > Decimal::MAX_SCALE ? Decimal::MAX_SCALE : -pointPosition);
        out = DecimalOps::Make(0, scale, negative);
        return ParseStatus::OK;
    }
    if (pointPosition > 29) return ParseStatus::OVERFLOW_;

    // Take digits while they fit the coefficient and 28 decimals, then round on the next one.
    u128 coefficient = 0;
    int taken = 0;
    while (taken < digitCount && (taken < pointPosition || taken - pointPosition < Decimal::MAX_SCALE)) {
        const u128 next = coefficient * 10 + digits[taken];
        if (next > MAX_COEFFICIENT) break;
        coefficient = next;
        ++taken;
    }
    if (taken < pointPosition) {
        if (taken < digitCount) return ParseStatus::OVERFLOW_;  // an integer digit does not fit
        // Integer zeros beyond the kept digits.
        for (int i = taken; i < pointPosition; ++i) {
            coefficient *= 10;
            if (coefficient > MAX_COEFFICIENT) return ParseStatus::OVERFLOW_;
        }
        taken = pointPosition;
    }
    int scale = taken - pointPosition;
    if (scale > Decimal::MAX_SCALE) {
        out = DecimalOps::Make(0, Decimal::MAX_SCALE, negative);
        return ParseStatus::OK;
    }
    if (taken < digitCount) {
        const unsigned next = digits[taken];
        bool rest = nonZeroTail;
        for (int i = taken + 1; i < digitCount && !rest; ++i) rest = digits[i] != 0;
        if (next > 5 || (next == 5 && (rest || (coefficient & 1) != 0))) {
            ++coefficient;
            if (coefficient > MAX_COEFFICIENT) {
                if (scale == 0) return ParseStatus::OVERFLOW_;
                coefficient = COEFFICIENT_LIMIT / 10 + 1;  // 2^96 / 10 rounded up
                --scale;
            }
        }
    }
    out = DecimalOps::Make(coefficient, scale, negative);
    return ParseStatus::OK;
}

}  // namespace

Decimal Decimal::Parse(std::string_view text, const Culture& culture) {
    Decimal result;
    switch (ParseNumber(text, culture, result)) {
        case ParseStatus::OK:
            return result;
        case ParseStatus::OVERFLOW_:
            throw DecimalError::Overflow();
        case ParseStatus::FORMAT:
            break;
    }
    throw DecimalError::Format();
}

std::optional<Decimal> Decimal::TryParse(std::string_view text, const Culture& culture) {
    Decimal result;
    if (ParseNumber(text, culture, result) != ParseStatus::OK) return std::nullopt;
    return result;
}

// ---------------------------------------------------------------------------------------------
// 6. Formatting entry points
// ---------------------------------------------------------------------------------------------

std::string Decimal::ToString() const { return NumberFormat::Format(*this, {}, Culture::Current()); }

std::string Decimal::ToString(const Culture& culture) const { return NumberFormat::Format(*this, {}, culture); }

std::string Decimal::ToString(std::string_view format, const Culture& culture) const {
    return NumberFormat::Format(*this, format, culture);
}

}  // namespace engine
