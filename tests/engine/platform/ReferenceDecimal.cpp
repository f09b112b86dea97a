// The decimal arithmetic as it was before its fast paths, kept verbatim (see ReferenceDecimal.h).
// NOLINTBEGIN

#include "tests/engine/platform/ReferenceDecimal.h"

namespace reference {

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

/// 2^96 * 10^k for k = 0..9: a value below entry k fits the coefficient after dropping k digits.
struct DropLimitTable {
    u128 value[10];
    constexpr DropLimitTable() : value() {
        for (int i = 0; i < 10; ++i) value[i] = COEFFICIENT_LIMIT * POW10.value[i];
    }
};
constexpr DropLimitTable DROP_LIMIT;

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
        bool exact;
    };

    /// Rounds value / 10^scale (plus a positive amount below one unit of the last digit of value
    /// when `sticky`) half to even to the largest scale <= 28 whose coefficient fits 96 bits.
    /// With `sticky` the caller guarantees that at least one digit is dropped.
    static Rounded Round128(u128 value, int scale, bool sticky) {
        int drop = scale > Decimal::MAX_SCALE ? scale - Decimal::MAX_SCALE : 0;
        while (drop < 10 && value >= DROP_LIMIT.value[drop]) ++drop;
        if (drop == 0) return {value, scale, !sticky};
        for (;;) {
            if (drop > scale) throw DecimalError::Overflow();
            // One division: the kept digits and the dropped part, compared with half a unit.
            u128 q, rest;
            if (drop <= 19) {
                uint64_t r;
                q = DivideBy64(value, static_cast<uint64_t>(POW10.value[drop]), r);
                rest = r;
            } else {
                q = value / POW10.value[drop];
                rest = value - q * POW10.value[drop];
            }
            const u128 half = POW10.value[drop] / 2;
            if (rest > half || (rest == half && (sticky || (q & 1) != 0))) ++q;
            if (q <= MAX_COEFFICIENT) return {q, scale - drop, rest == 0 && !sticky};
            ++drop;  // rounding carried into bit 96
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
    static Decimal Divide(const Decimal& a, const Decimal& b);
    static Decimal Remainder(const Decimal& a, const Decimal& b);
    static int CompareMagnitudes(const Decimal& a, const Decimal& b);
};


// ---------------------------------------------------------------------------------------------
// 3. Arithmetic and comparison
// ---------------------------------------------------------------------------------------------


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

Decimal operator+(const Decimal& a, const Decimal& b) { return DecimalOps::AddMagnitudes(a, b, false); }

Decimal operator-(const Decimal& a, const Decimal& b) { return DecimalOps::AddMagnitudes(a, b, true); }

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

Decimal operator*(const Decimal& a, const Decimal& b) { return DecimalOps::Multiply(a, b); }

Decimal DecimalOps::Divide(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw DecimalError::DivideByZero();
    const bool negative = SignBit(a) != SignBit(b);
    const u128 x = Coefficient(a);
    const u128 y = Coefficient(b);
    const int natural = a.Scale() - b.Scale();

    // A quotient that is exact at the natural scale keeps it (4.00 / 2 = 2.00).
    u128 q0;
    bool exactAtNatural;
    if ((x >> 64) == 0 && (y >> 64) == 0) {
        const uint64_t x64 = static_cast<uint64_t>(x), y64 = static_cast<uint64_t>(y);
        q0 = x64 / y64;
        exactAtNatural = x64 % y64 == 0;
    } else {
        q0 = x / y;
        exactAtNatural = q0 * y == x;
    }
    if (exactAtNatural) {
        if (natural >= 0) return Make(q0, natural, negative);
        if (q0 > MAX_COEFFICIENT / POW10.value[-natural]) throw DecimalError::Overflow();
        return Make(q0 * POW10.value[-natural], 0, negative);
    }

    // Otherwise: one digit beyond the largest scale, then a single rounding.
    const int extra = Decimal::MAX_SCALE + 1 - natural;  // 1..57
    Rounded r;
    if (extra < 39 && x <= MUL_LIMIT.value[extra]) {
        const u128 n = x * POW10.value[extra];
        u128 q;
        bool inexact;
        if ((y >> 64) == 0) {
            uint64_t remainder;
            q = DivideBy64(n, static_cast<uint64_t>(y), remainder);
            inexact = remainder != 0;
        } else {
            q = n / y;
            inexact = q * y != n;
        }
        r = Round128(q, Decimal::MAX_SCALE + 1, inexact);
    } else {
        Wide n = Wide::From(x);
        n.MulPow10(extra);
        Wide q, rem;
        DivMod(n, Wide::From(y), q, rem);
        r = RoundWide(q, Decimal::MAX_SCALE + 1, !rem.IsZero());
    }
    {
        // No more decimals than the quotient needs (1 / 4 = 0.25, and a rounded quotient drops
        // the zeros it ends with), unlike an exact quotient at the natural scale above.
        while (r.scale > 0 && (static_cast<uint32_t>(r.coefficient) & 1u) == 0) {
            uint64_t digit;
            const u128 q = DivideBy64(r.coefficient, 10, digit);
            if (digit != 0) break;
            r.coefficient = q;
            --r.scale;
        }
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

int Compare(const Decimal& a, const Decimal& b) noexcept {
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


}  // namespace reference
// NOLINTEND
