#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/platform/Culture.h"
#include "engine/platform/DecimalError.h"

namespace engine {

namespace decimal_detail {
/// 10^k for k = 0..28, and the largest coefficient that stays below 2^127 times 10^k: the
/// scale differences an addition aligns its operands across.
struct AlignTable {
    unsigned __int128 pow10[29];
    unsigned __int128 limit[29];
    constexpr AlignTable() : pow10(), limit() {
        unsigned __int128 p = 1;
        for (int k = 0; k < 29; ++k) {
            pow10[k] = p;
            limit[k] = ((static_cast<unsigned __int128>(1) << 127) - 1) / p;
            p *= 10;
        }
    }
};
inline constexpr AlignTable ALIGN{};

/// For a value below 2^128 whose top 32 bits are t, DROP[min(t, 100)] is the number of digits it
/// must drop to fit 96 bits (d suffice while t is below 10^d), 3 standing for three or more.
struct DropTable {
    uint8_t digits[101];
    constexpr DropTable() : digits() {
        for (int t = 0; t <= 100; ++t) digits[t] = static_cast<uint8_t>(t == 0 ? 0 : t < 10 ? 1 : t < 100 ? 2 : 3);
    }
};
inline constexpr DropTable DROP{};
}  // namespace decimal_detail

/// A decimal floating-point number: sign, 96-bit unsigned coefficient and scale 0..28, with
/// value = ±coefficient / 10^scale. Range ±79228162514264337593543950335.
///
/// The scale is part of the written form but not of the identity: 1.50 holds 150 with scale 2,
/// prints "1.50" and compares equal to 1.5. Arithmetic is exact whenever the exact result fits;
/// otherwise it rounds to the nearest representable value, ties to the even digit. Failures
/// throw `DecimalError` (OVERFLOW, DIVIDE_BY_ZERO, FORMAT); nothing else throws.
///
/// A value type of 16 bytes; cheap to copy; no allocation except in the string functions.
class Decimal {
public:
    /// Largest scale (number of decimals).
    static constexpr int MAX_SCALE = 28;

    /// Zero (scale 0).
    constexpr Decimal() noexcept = default;
    /// The integer `value`, exactly (scale 0). Any built-in integer type but bool (int32_t,
    /// int64_t, unsigned, size_t ...); implicit on purpose, so that `Decimal d = 5;` reads naturally.
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= 8)
    constexpr Decimal(T value) noexcept  // NOLINT(google-explicit-constructor)
        : lo(Magnitude(value)), flags(IsBelowZero(value) ? SIGN_FLAG : 0u) {}

    /// The value ±(hi * 2^64 + lo) / 10^scale. Throws DecimalError OVERFLOW when scale is not in 0..28.
    static Decimal FromParts(uint64_t lo, uint32_t hi, bool negative, int scale);

    /// `value` rounded to 15 significant digits, trailing zeros removed, as the platform does it:
    /// the magnitude is scaled by a power of ten in double arithmetic and rounded half to even
    /// (0.1 + 0.2 gives 0.3); magnitudes below about 5e-29 give zero. NaN, infinities and
    /// magnitudes of 2^96 and more throw DecimalError OVERFLOW.
    static Decimal FromDouble(double value);
    /// As FromDouble with 7 significant digits (the precision of a single).
    static Decimal FromFloat(float value);

    /// Parses `text` under `culture`: optional leading and trailing white space, one sign
    /// (culture's negative or positive sign, leading or trailing), digits with the culture's group
    /// separators (only after the first digit, never after the decimal separator) and at most one
    /// decimal separator. No exponent, no currency, no parentheses. Under a comma culture a point
    /// is therefore a group separator. The written scale is kept ("2.50" has scale 2); digits
    /// beyond 28 decimals or beyond the 96-bit coefficient are rounded half to even.
    /// Throws DecimalError FORMAT for text that does not match, OVERFLOW beyond the range.
    static Decimal Parse(std::string_view text, const Culture& culture = Culture::Current());
    /// As Parse, but gives no value instead of throwing (for either failure).
    static std::optional<Decimal> TryParse(std::string_view text, const Culture& culture = Culture::Current());

    /// The coefficient as a double divided by 10^scale as a double: the platform's conversion,
    /// within one unit of the last place of the nearest double (not always the nearest).
    double ToDouble() const noexcept;
    /// The value truncated toward zero. Throws DecimalError OVERFLOW outside the int32 range.
    int32_t ToInt32() const {
        // Whole numbers of 32 bits, the usual case, need no division.
        if ((flags & SCALE_MASK) == 0 && hi == 0 && lo <= 0x7FFFFFFFu) {
            const int32_t magnitude = static_cast<int32_t>(lo);
            return (flags & SIGN_FLAG) != 0 ? -magnitude : magnitude;
        }
        return ToInt32Slow();
    }
    /// The value truncated toward zero. Throws DecimalError OVERFLOW outside the int64 range.
    int64_t ToInt64() const;

    /// Number of decimals, 0..28.
    int Scale() const noexcept { return static_cast<int>((flags >> SCALE_SHIFT) & 0xFFu); }
    /// True for zero of any scale and sign.
    bool IsZero() const noexcept { return lo == 0 && hi == 0; }
    /// True when the sign bit is set and the value is not zero.
    bool IsNegative() const noexcept { return (flags & SIGN_FLAG) != 0 && !IsZero(); }
    /// Low 64 bits of the coefficient.
    uint64_t CoefficientLow() const noexcept { return lo; }
    /// The raw sign bit, which a zero may carry too (-0 prints as 0 but keeps its sign through
    /// some operations).
    bool SignBit() const noexcept { return (flags & SIGN_FLAG) != 0; }
    /// High 32 bits of the coefficient.
    uint32_t CoefficientHigh() const noexcept { return hi; }

    /// A copy of `source` read as the two 64-bit words a decimal is usually written as. A decimal
    /// just written word by word (one made from an integer, say) and read back at once as one
    /// 16-byte block stalls the processor until the words reach the cache; this read does not.
    static Decimal CopyByWords(const Decimal& source) noexcept {
        uint64_t low = source.lo;
        uint64_t high;
        __builtin_memcpy(&high, &source.hi, sizeof high);
#if defined(__x86_64__)
        // Keeps the compiler from fusing the two reads into one vector read.
        __asm__("" : "+r"(low));
#endif
        Decimal copy;
        copy.lo = low;
        __builtin_memcpy(&copy.hi, &high, sizeof high);
        return copy;
    }

    /// Same value with the sign reversed (the scale is kept).
    Decimal operator-() const noexcept;
    /// The value itself.
    Decimal operator+() const noexcept { return *this; }

    /// Sum; scale = larger operand scale, reduced only when the result needs rounding.
    /// Throws DecimalError OVERFLOW beyond the range.
    friend Decimal operator+(const Decimal& a, const Decimal& b) { return Add(a, b, b.flags); }
    /// Difference; as +.
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return Add(a, b, b.flags ^ SIGN_FLAG); }
    /// Product; scale = sum of the operand scales, reduced only when it exceeds 28 or the
    /// coefficient exceeds 96 bits (then rounded half to even). A zero product keeps that scale
    /// when both coefficients have at most 32 bits and is a plain 0 otherwise (the platform's
    /// rule). Throws OVERFLOW beyond the range.
    friend Decimal operator*(const Decimal& a, const Decimal& b) {
        // A product of at most 128 bits (64 x 64, or 96 x 32 bits) is exact when it fits 96 bits
        // at a scale of at most 28 and needs one rounding otherwise; the rest is MultiplySlow.
        using u128 = unsigned __int128;
        // Flags hold nothing but the sign and the scale: summed, the signs give their exclusive
        // or (the carry leaves the word) and the scales their sum, at most 56.
        const uint32_t flags = a.flags + b.flags;
        const uint32_t scale = flags & SCALE_MASK;
        // The product is kept as two words: as one 128-bit value merged from three branches,
        // GCC passes it through the stack.
        uint64_t low, high;
        if ((a.hi | b.hi) == 0) {
            Multiply64(a.lo, b.lo, low, high);
        } else if (b.hi == 0 && (b.lo >> 32) == 0) {
            Multiply64(a.lo, b.lo, low, high);
            high += a.hi * b.lo;
        } else if (a.hi == 0 && (a.lo >> 32) == 0) {
            Multiply64(b.lo, a.lo, low, high);
            high += b.hi * a.lo;
        } else {
            return MultiplySlow(a, b);
        }
        // Past 96 bits a product is neither zero nor one of two 32-bit coefficients: whatever its
        // scale, it only needs rounding.
        if ((high >> 32) == 0) {
            constexpr uint32_t MAX_FLAGS_SCALE = static_cast<uint32_t>(MAX_SCALE) << SCALE_SHIFT;
            if (scale <= MAX_FLAGS_SCALE) {
                if ((low | high) != 0) return Decimal(low, static_cast<uint32_t>(high), flags);
                // A zero product keeps its scale only when both operands have at most 32 bits.
                if ((a.hi | b.hi) == 0 && ((a.lo | b.lo) >> 32) == 0) return Decimal(0, 0, flags);
                return MultiplySlow(a, b);
            }
            // Beyond 47 decimals a product of two 32-bit coefficients is a plain zero, and so is
            // any zero product.
            if (scale > (static_cast<uint32_t>(MAX_SCALE + 19) << SCALE_SHIFT) || (low | high) == 0) return MultiplySlow(a, b);
        }
        return Rounded((static_cast<u128>(high) << 64) | low, flags);
    }
    /// Quotient. When the coefficients divide exactly, the difference of the operand scales is
    /// kept (4.00 / 2 = 2.00). Otherwise the quotient is rounded half to even to the largest
    /// scale <= 28 that fits 96 bits and its trailing zeros are dropped (1 / 4 = 0.25,
    /// 1 / 3 = 0.3333333333333333333333333333, 0.1 / 0.3333333333333333333333333333 = 0.3).
    /// Throws DIVIDE_BY_ZERO for a zero divisor, OVERFLOW beyond the range.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    /// Remainder of truncated division, exact, with the sign of the dividend (-7 % 3 = -1) and
    /// the larger operand scale; a dividend smaller in magnitude than the divisor is returned
    /// unchanged (0.5 % 7.00 = 0.5). Throws DIVIDE_BY_ZERO for a zero divisor.
    friend Decimal operator%(const Decimal& a, const Decimal& b);

    /// Compound forms of the operators above, with the same results and errors.
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }
    Decimal& operator%=(const Decimal& other) { return *this = *this % other; }

    /// Numeric comparison: -1, 0 or 1. The scale does not matter (1.50 == 1.5); -0 == 0.
    static int Compare(const Decimal& a, const Decimal& b) noexcept {
        // Same sign and scale with 64-bit coefficients, the usual case: the coefficients decide.
        if (a.flags == b.flags && (a.hi | b.hi) == 0) {
            if (a.lo == b.lo) return 0;
            const int order = a.lo < b.lo ? -1 : 1;
            return (a.flags & SIGN_FLAG) != 0 ? -order : order;
        }
        return CompareSlow(a, b);
    }
    /// Numeric equality (see Compare).
    friend bool operator==(const Decimal& a, const Decimal& b) noexcept { return Compare(a, b) == 0; }
    /// Numeric order (see Compare). Weak: equal values may differ in scale.
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
        int c = Compare(a, b);
        return c < 0 ? std::weak_ordering::less : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
    }

    /// The value rounded to `decimals` (0..28) decimals, ties to even; scale becomes at most
    /// `decimals`. Throws DecimalError OVERFLOW for `decimals` outside 0..28.
    Decimal Round(int decimals = 0) const;
    /// The value truncated toward zero to a whole number (scale 0).
    Decimal Truncate() const noexcept;

    /// General format under the current culture: every digit of the coefficient, the scale's
    /// trailing zeros kept, a leading negative sign, the culture's decimal separator, no groups.
    std::string ToString() const;
    /// General format under `culture`.
    std::string ToString(const Culture& culture) const;
    /// Formatted with a numeric format string under `culture`: empty or "G" (general), the
    /// standard formats C, E, F, G, N, P with an optional precision of one or two digits (e.g.
    /// "N2", "F0", "E3"; a longer one makes the text a custom pattern), or a custom pattern
    /// ("0.00", "#,##0.0", "0%", "0.0;-0.0;zero", quoted literals, "\" escapes, "E+0"
    /// exponents). Throws DecimalError FORMAT for a standard format that does not apply to
    /// decimals (D, X, R, ...).
    std::string ToString(std::string_view format, const Culture& culture = Culture::Current()) const;

    /// Largest value, 79228162514264337593543950335.
    static constexpr Decimal MaxValue() noexcept { return Decimal(~0ull, ~0u, 0u); }
    /// Smallest value, -79228162514264337593543950335.
    static constexpr Decimal MinValue() noexcept { return Decimal(~0ull, ~0u, SIGN_FLAG); }

private:
    static constexpr uint32_t SIGN_FLAG = 0x80000000u;
    static constexpr int SCALE_SHIFT = 16;
    static constexpr uint32_t SCALE_MASK = 0xFFu << SCALE_SHIFT;

    /// a + b where `bFlags` stands for b's flags (its sign flipped for a difference). Aligning
    /// to the larger scale, summing, checking the 96 bits and, for a sum that needs it, one
    /// rounding take 128-bit integers whenever the aligned operand stays below 2^127; only a
    /// wider alignment is AddSlow.
    static Decimal Add(const Decimal& a, const Decimal& b, uint32_t bFlags) {
        using u128 = unsigned __int128;
        const uint32_t scaleA = a.flags & SCALE_MASK;
        const uint32_t scaleB = bFlags & SCALE_MASK;
        u128 x = (static_cast<u128>(a.hi) << 64) | a.lo;
        u128 y = (static_cast<u128>(b.hi) << 64) | b.lo;
        uint32_t scale = scaleA;
        // The operands are named apart (no reference to either) so that they stay in registers.
        // Any coefficient times 10^9 stays below 2^127; the limit matters only beyond.
        if (scaleA < scaleB) {
            const uint32_t k = (scaleB - scaleA) >> SCALE_SHIFT;
            if (k > 9 && x > decimal_detail::ALIGN.limit[k]) return AddSlow(a, b, bFlags);
            x = Aligned(x, k);
            scale = scaleB;
        } else if (scaleA > scaleB) {
            const uint32_t k = (scaleA - scaleB) >> SCALE_SHIFT;
            if (k > 9 && y > decimal_detail::ALIGN.limit[k]) return AddSlow(a, b, bFlags);
            y = Aligned(y, k);
        }
        // Operands below 2^127 cannot carry out of 128 bits: the exact sum at most needs rounding.
        u128 sum;
        uint32_t flags = (a.flags & SIGN_FLAG) | scale;
        if (((a.flags ^ bFlags) & SIGN_FLAG) == 0) {
            sum = x + y;
        } else if (x >= y) {
            sum = x - y;
        } else {
            sum = y - x;
            flags ^= SIGN_FLAG;
        }
        if ((sum >> 96) == 0) return Decimal(static_cast<uint64_t>(sum), static_cast<uint32_t>(sum >> 64), flags);
        return Rounded(sum, flags);
    }
    /// v * 10^k for a v within the alignment limit: below 20 digits 10^k fits 64 bits, from 20 on
    /// v does, and a 128 x 64-bit product is a multiplication shorter than a 128 x 128-bit one.
    static unsigned __int128 Aligned(unsigned __int128 v, uint32_t k) noexcept {
        const unsigned __int128 p = decimal_detail::ALIGN.pow10[k];
        return k < 20 ? v * static_cast<uint64_t>(p) : static_cast<uint64_t>(v) * p;
    }
    /// The 128-bit product of a and b in two words.
    static void Multiply64(uint64_t a, uint64_t b, uint64_t& low, uint64_t& high) noexcept {
#if defined(__x86_64__)
        // Spelled out: from a 128-bit product GCC takes the two words through the stack.
        __asm__("mulq %3" : "=a"(low), "=d"(high) : "a"(a), "rm"(b) : "cc");
#else
        const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
        low = static_cast<uint64_t>(p);
        high = static_cast<uint64_t>(p >> 64);
#endif
    }
    /// An exact non-zero result below 2^128 with the sign and scale (up to 56) of `flags` (and
    /// nothing else), rounded half to even to the largest scale <= 28 whose coefficient fits 96
    /// bits (an overflow error when no scale is left to drop). Nearly every rounding of a sum or
    /// product drops one or two digits: those inline, the rest RoundedSlow.
    static Decimal Rounded(unsigned __int128 value, uint32_t flags) {
        const uint64_t low = static_cast<uint64_t>(value), high = static_cast<uint64_t>(value >> 64);
        const uint32_t scale = (flags & SCALE_MASK) >> SCALE_SHIFT;
        const uint64_t top = high >> 32;
        const int needed = decimal_detail::DROP.digits[top < 100 ? top : 100];
        const int forced = static_cast<int>(scale) - MAX_SCALE;
        const int drop = needed > forced ? needed : forced;
        uint64_t keptLow, keptHigh;
        if (drop == 1 && scale >= 1) {
            DropDigits<1>(low, high, keptLow, keptHigh);
        } else if (drop == 2 && scale >= 2) {
            DropDigits<2>(low, high, keptLow, keptHigh);
        } else {
            return RoundedSlow(value, flags);
        }
        // Rounded up to 2^96, the value drops one digit more.
        if ((keptHigh >> 32) != 0) return RoundedSlow(value, flags);
        return Decimal(keptLow, static_cast<uint32_t>(keptHigh), flags - (static_cast<uint32_t>(drop) << SCALE_SHIFT));
    }
    /// (high * 2^64 + low) / 10^K rounded half to even, for K = 1 or 2 and a value below
    /// 2^96 * 10^K, in `keptLow` and `keptHigh` (2^96 when the rounding carries that far).
    /// Half a unit added (e), e / 10^K is the rounded quotient but for a tie (no remainder),
    /// which goes to the even neighbour below; and e / 10^K is m / 5^K for m = e / 2^K. As 2^60
    /// is 1 modulo 5 and 25, m = A * 2^60 + B (B below 2^60) is A * (2^60 - 1), a multiple of
    /// 5^K, plus A + B: m / 5^K is A * ((2^60 - 1) / 5^K) plus (A + B) / 5^K, a 41 x 58-bit
    /// product and a 61-bit sum divided by a constant, where a reciprocal of 10^K would take a
    /// 128 x 128-bit product.
    template <int K>
    static void DropDigits(uint64_t low, uint64_t high, uint64_t& keptLow, uint64_t& keptHigh) noexcept {
        constexpr uint64_t LOW60 = (uint64_t{1} << 60) - 1;
        constexpr uint64_t FIVE = K == 1 ? 5 : 25;
        constexpr uint64_t HALF = K == 1 ? 5 : 50;
        high += __builtin_add_overflow(low, HALF, &low);
        const uint64_t a = (high << (4 - K)) | (low >> (60 + K));
        const uint64_t sum = a + ((low >> K) & LOW60);
        // sum / 5^K: ceil(2^66 / 5^K) is an exact reciprocal for sums below 2^62, where the
        // compiler's one for any 64-bit value takes a longer sequence for 25.
        constexpr uint64_t RECIPROCAL = K == 1 ? 0xCCCCCCCCCCCCCCCDu : 0x28F5C28F5C28F5C3u;
        uint64_t below, sumByFive;
        Multiply64(sum, RECIPROCAL, below, sumByFive);
        sumByFive >>= 2;
        Multiply64(a, LOW60 / FIVE, keptLow, keptHigh);
        keptHigh += __builtin_add_overflow(keptLow, sumByFive, &keptLow);
        // A tie is an e with no remainder: its last K bits zero and the sum a multiple of 5^K.
        // Testing the bits first and the sum only for them measured faster than taking both
        // tests without a branch, on random operands as well.
        const bool tie = (low & ((1u << K) - 1)) == 0 && sum == sumByFive * FIVE;
        keptLow &= ~static_cast<uint64_t>(tie);
    }
    [[gnu::noinline]] static Decimal RoundedSlow(unsigned __int128 value, uint32_t flags);
    static Decimal AddSlow(const Decimal& a, const Decimal& b, uint32_t bFlags);
    static Decimal MultiplySlow(const Decimal& a, const Decimal& b);
    int32_t ToInt32Slow() const;
    static int CompareSlow(const Decimal& a, const Decimal& b) noexcept;

    constexpr Decimal(uint64_t lo, uint32_t hi, uint32_t flags) noexcept : lo(lo), hi(hi), flags(flags) {}

    template <typename T>
    static constexpr bool IsBelowZero(T value) noexcept {
        if constexpr (std::is_signed_v<T>) return value < 0;
        else return false;
    }
    template <typename T>
    static constexpr uint64_t Magnitude(T value) noexcept {
        if constexpr (std::is_signed_v<T>)
            return value < 0 ? 0u - static_cast<uint64_t>(static_cast<int64_t>(value)) : static_cast<uint64_t>(value);
        else return static_cast<uint64_t>(value);
    }

    friend struct DecimalOps;

    uint64_t lo = 0;     ///< coefficient bits 0..63
    uint32_t hi = 0;     ///< coefficient bits 64..95
    uint32_t flags = 0;  ///< bit 31 sign, bits 16..23 scale
};

}  // namespace engine
