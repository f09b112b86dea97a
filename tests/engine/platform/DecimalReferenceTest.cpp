// The decimal operators against the reference kept in ReferenceDecimal.cpp: same bits (sign,
// scale and coefficient, a zero's sign included) or the same error, over operands drawn to reach
// every path: short, 64-bit and full-width coefficients, every scale, zeros of both signs, powers
// of ten that make quotients exact or results carry into the 97th bit, coefficients that round
// exactly half way, multiples whose quotients are exact, and a table of edges of the range.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Decimal.h"
#include "engine/platform/DecimalError.h"
#include "tests/engine/platform/ReferenceDecimal.h"

namespace {

using engine::Decimal;

struct Outcome {
    bool failed = false;
    engine::DecimalError::Kind kind = engine::DecimalError::Kind::OVERFLOW;
    uint64_t lo = 0;
    uint32_t hi = 0;
    uint32_t flags = 0;

    bool operator==(const Outcome&) const = default;
};

template <typename Op>
Outcome Current(Op op) {
    try {
        const Decimal d = op();
        return {false, {}, d.CoefficientLow(), d.CoefficientHigh(),
                (d.SignBit() ? 0x80000000u : 0u) | (static_cast<uint32_t>(d.Scale()) << 16)};
    } catch (const engine::DecimalError& error) {
        return {true, error.GetKind()};
    }
}

template <typename Op>
Outcome Reference(Op op) {
    try {
        const reference::Decimal d = op();
        return {false, {}, d.lo, d.hi, d.flags};
    } catch (const engine::DecimalError& error) {
        return {true, error.GetKind()};
    }
}

std::string Describe(const Decimal& d) {
    return (d.SignBit() ? "-" : "+") + std::to_string(d.CoefficientHigh()) + ":" + std::to_string(d.CoefficientLow()) +
           "e-" + std::to_string(d.Scale());
}

/// Operands that reach every branch of the operators.
class OperandSource {
public:
    Decimal Next() {
        const int shape = static_cast<int>(random() % 10);
        const bool negative = random() % 2 == 0;
        const int scale = static_cast<int>(random() % 29);
        unsigned __int128 coefficient = 0;
        switch (shape) {
            case 0: coefficient = 0; break;                                                 // zeros of both signs
            case 1: coefficient = random() % 1000; break;                                   // small integers and cents
            case 2: coefficient = PowerOfTen(static_cast<int>(random() % 29)); break;       // exact quotients
            case 3: coefficient = (static_cast<unsigned __int128>(1) << 96) - 1 - random() % 4; break;  // the largest
            case 8: {
                // Ends in 5 followed by zeros: sums, products and quotients that round exactly
                // half way, at every number of dropped digits.
                const int k = 1 + static_cast<int>(random() % 27);
                const unsigned __int128 unit = PowerOfTen(k);
                coefficient = (Bits(96 - 4 * k) * 10 + 5) * (unit / 10);
                break;
            }
            case 9: coefficient = Bits(1 + static_cast<int>(random() % 64)); break;  // a 64-bit divisor
            default: {
                const int bits = 1 + static_cast<int>(random() % 96);
                const unsigned __int128 wide = (static_cast<unsigned __int128>(random()) << 64) | random();
                coefficient = bits == 128 ? wide : wide & ((static_cast<unsigned __int128>(1) << bits) - 1);
                break;
            }
        }
        return Decimal::FromParts(static_cast<uint64_t>(coefficient), static_cast<uint32_t>(coefficient >> 64), negative,
                                  scale);
    }

    /// A multiple of `b` (times 1, 2, 3, a power of ten or a random factor, at a random scale),
    /// so that quotients are exact and exact-but-rounded alike, with or without trailing zeros.
    Decimal MultipleOf(const Decimal& b) {
        const unsigned __int128 y = (static_cast<unsigned __int128>(b.CoefficientHigh()) << 64) | b.CoefficientLow();
        const unsigned __int128 factors[] = {1, 2, 3, PowerOfTen(static_cast<int>(random() % 29)), Bits(1 + static_cast<int>(random() % 40))};
        const unsigned __int128 factor = factors[random() % 5];
        constexpr unsigned __int128 LIMIT = static_cast<unsigned __int128>(1) << 96;
        const unsigned __int128 x = (factor != 0 && y <= (LIMIT - 1) / factor) ? y * factor : y;
        return Decimal::FromParts(static_cast<uint64_t>(x), static_cast<uint32_t>(x >> 64), random() % 2 == 0,
                                  static_cast<int>(random() % 29));
    }

private:
    /// A random value of at most `bits` bits (none for zero or less).
    unsigned __int128 Bits(int bits) {
        if (bits <= 0) return 0;
        const unsigned __int128 wide = (static_cast<unsigned __int128>(random()) << 64) | random();
        return bits >= 128 ? wide : wide & ((static_cast<unsigned __int128>(1) << bits) - 1);
    }

    static unsigned __int128 PowerOfTen(int k) {
        unsigned __int128 p = 1;
        for (int i = 0; i < k; ++i) p *= 10;
        return p;
    }

    std::mt19937_64 random{20270102};
};

/// Every operator on a and b against the reference; false (after reporting) on a mismatch.
bool MatchesReference(const Decimal& a, const Decimal& b) {
    const reference::Decimal ra = reference::Decimal::Of(a);
    const reference::Decimal rb = reference::Decimal::Of(b);
    const struct {
        const char* op;
        Outcome current;
        Outcome expected;
    } results[] = {
        {"+", Current([&] { return a + b; }), Reference([&] { return ra + rb; })},
        {"-", Current([&] { return a - b; }), Reference([&] { return ra - rb; })},
        {"*", Current([&] { return a * b; }), Reference([&] { return ra * rb; })},
        {"/", Current([&] { return a / b; }), Reference([&] { return ra / rb; })},
        {"%", Current([&] { return a % b; }), Reference([&] { return ra % rb; })},
    };
    bool same = true;
    for (const auto& result : results) {
        if (result.current == result.expected) continue;
        same = false;
        ADD_FAILURE() << Describe(a) << " " << result.op << " " << Describe(b);
    }
    if (Decimal::Compare(a, b) != reference::Compare(ra, rb)) {
        same = false;
        ADD_FAILURE() << "compare " << Describe(a) << " " << Describe(b);
    }
    return same;
}

TEST(DecimalReferenceTest, EveryOperatorGivesTheReferenceBitsOrItsError) {
    OperandSource source;
    constexpr int PAIRS = 200000;
    int mismatches = 0;
    for (int i = 0; i < PAIRS && mismatches < 10; ++i) {
        const Decimal a = source.Next();
        const Decimal b = source.Next();
        if (!MatchesReference(a, b)) ++mismatches;
        // The integer conversion's shortcut against the general truncation.
        bool fits = false;
        int64_t truncated = 0;
        try {
            truncated = a.ToInt64();
            fits = truncated >= INT32_MIN && truncated <= INT32_MAX;
        } catch (const engine::DecimalError&) {
        }
        try {
            const int32_t whole = a.ToInt32();
            EXPECT_TRUE(fits) << Describe(a);
            EXPECT_EQ(whole, truncated) << Describe(a);
        } catch (const engine::DecimalError&) {
            EXPECT_FALSE(fits) << Describe(a);
        }
    }
}

TEST(DecimalReferenceTest, MultiplesDivideAsTheReferenceDoes) {
    // Quotients that come out exact (at the natural scale or after rounding) and products and
    // sums of related values, which random operands almost never give.
    OperandSource source;
    constexpr int PAIRS = 100000;
    int mismatches = 0;
    for (int i = 0; i < PAIRS && mismatches < 10; ++i) {
        const Decimal b = source.Next();
        const Decimal a = source.MultipleOf(b);
        if (!MatchesReference(a, b) || !MatchesReference(b, a)) ++mismatches;
    }
}

TEST(DecimalReferenceTest, EdgesOfRoundingAndRangeGiveTheReferenceBits) {
    // Rounding that carries into bit 96, ties at and beyond 28 decimals, sums and products one
    // unit from the range, 64- and 65-bit divisors, and alignments across 10 to 28 digits that
    // come close to 128 bits.
    const char* const pairs[][2] = {
        {"79228162514264337593543950335", "0.5"},
        {"79228162514264337593543950335", "0.4999999999999999999999999999"},
        {"7922816251426433759354395033.5", "0.05"},
        {"7922816251426433759354395033.4", "0.05"},
        {"79228162514264337593543950335", "1.0000000000000000000000000001"},
        {"79228162514264337593543950335", "0.9999999999999999999999999999"},
        {"39614081257132168796771975168", "2"},
        {"0.0000000000000000000000000005", "0.5"},
        {"0.0000000000000000000000000015", "0.5"},
        {"0.0000000000000000000000000025", "0.1"},
        {"2.5", "0.0000000000000000000000000001"},
        {"0.3333333333333333333333333333", "100"},
        {"3.1415926535897932384626433833", "5"},
        {"7922816251426433759354395.0335", "61"},
        {"79228162514264337593543950335", "3"},
        {"79228162514264337593543950335", "5"},
        {"79228162514264337593543950335", "18446744073709551615"},
        {"79228162514264337593543950335", "18446744073709551616"},
        {"79228162514264337593543950334", "39614081257132168796771975167"},
        {"1", "79228162514264337593543950335"},
        {"0.0000000000000000000000000001", "79228162514264337593543950335"},
        {"1.0000000000000000000000000000", "3.0000000000000000000000000000"},
        {"1267650600228229401496703205376", "1"},
        // Aligned to the other's scale, the first comes within 2^96 of 2^128.
        {"34028236692093846346337460743", "7922816251426433759.3543950335"},
        {"34028236692093846346", "7922816251.4264337593543950335"},
        {"34028236692", "7.9228162514264337593543950335"},
    };
    for (const auto& pair : pairs) {
        for (const bool negative : {false, true}) {
            try {
                Decimal a = Decimal::Parse(pair[0], engine::Culture::Invariant());
                const Decimal b = Decimal::Parse(pair[1], engine::Culture::Invariant());
                if (negative) a = -a;
                EXPECT_TRUE(MatchesReference(a, b)) << pair[0] << ", " << pair[1];
                EXPECT_TRUE(MatchesReference(b, a)) << pair[1] << ", " << pair[0];
            } catch (const engine::DecimalError&) {
                // A text beyond the range: its neighbours in the table cover the edge.
            }
        }
    }
}

TEST(DecimalReferenceTest, RoundingAtTheEdgesOfItsShortcutsGivesTheReferenceBits) {
    // The rounding of a product or sum past 96 bits counts the digits to drop from the value's
    // top 32 bits (below 2^96 * 1000) and divides by 10 and 100 with constants. Products right
    // at 2^96 * 10^j, at ties and their neighbours for one to four dropped digits, a tie whose
    // rounding carries into bit 96, and the widest 96 x 32-bit product, at scales where 28
    // decimals force as many digits or more; and sums that reach 2^96 * 10^j.
    using u128 = unsigned __int128;
    constexpr u128 LIMIT = static_cast<u128>(1) << 96;
    auto power = [](int k) {
        u128 p = 1;
        for (int i = 0; i < k; ++i) p *= 10;
        return p;
    };
    std::vector<u128> targets = {(LIMIT - 1) * 0xFFFFFFFFu, (LIMIT - 1) * 0xFFFFFFFFu - 1};
    for (int j = 0; j <= 4; ++j)
        for (const int delta : {-1, 0, 1}) targets.push_back(LIMIT * power(j) + delta);
    for (int k = 1; k <= 4; ++k)
        for (const u128 kept : {LIMIT - 1, LIMIT - 2, LIMIT / 7, LIMIT / 7 + 1})
            for (const int delta : {-1, 0, 1}) targets.push_back(kept * power(k) + power(k) / 2 + delta);
    const uint64_t factors[] = {2, 3, 5, 10, 16, 25, 100, 125, 1000, 1u << 20, 0xFFFFFFFFu};
    const int scales[][2] = {{0, 0}, {1, 2}, {3, 0}, {27, 2}, {28, 1}, {28, 3}, {20, 10}};
    for (const u128 target : targets) {
        for (const uint64_t factor : factors) {
            for (const u128 coefficient : {target / factor, target / factor + 1}) {
                if (coefficient >= LIMIT) continue;
                for (const auto& scale : scales) {
                    const Decimal a = Decimal::FromParts(static_cast<uint64_t>(coefficient),
                                                         static_cast<uint32_t>(coefficient >> 64), false, scale[0]);
                    const Decimal b = Decimal::FromParts(factor, 0, factor % 2 == 0, scale[1]);
                    EXPECT_TRUE(MatchesReference(a, b));
                    EXPECT_TRUE(MatchesReference(b, a));
                }
            }
        }
    }
    // (2^96 - 1) + b * 10^-j crosses 2^96 * 10^j aligned at b = 10^j.
    for (int j = 1; j <= 4; ++j) {
        for (const int delta : {-1, 0, 1, 5}) {
            const u128 addend = power(j) + delta;
            const Decimal a = Decimal::FromParts(~uint64_t{0}, ~0u, false, 0);
            const Decimal b = Decimal::FromParts(static_cast<uint64_t>(addend), 0, false, j);
            EXPECT_TRUE(MatchesReference(a, b));
            EXPECT_TRUE(MatchesReference(b, a));
        }
    }
}

TEST(DecimalReferenceTest, DroppingOneOrTwoDigitsGivesTheReferenceBits) {
    // A sum or product that drops one or two digits is rounded by splitting the value plus half a
    // unit at bit 60 and dividing by 5 or 25. Exact values where half a unit carries across the
    // 64-bit words, where bits 60 to 63 of the low word are full or empty, at ties with odd and
    // even quotients and their neighbours, where the rounding carries into bit 96, right at
    // 2^96, 2^96 * 10 and 2^96 * 100, and random ones below that; reached as sums (x + y * 100
    // at one scale, exact for any of them), as products with small factors at scales 0 to 31,
    // where 29 and 30 force the drop, and as zero products at those scales.
    using u128 = unsigned __int128;
    constexpr u128 LIMIT = static_cast<u128>(1) << 96;
    std::vector<u128> values = {LIMIT - 1, LIMIT, LIMIT * 10 - 1, LIMIT * 10, LIMIT * 100 - 1};
    const std::pair<u128, std::vector<u128>> remainders[] = {{10, {0, 1, 4, 5, 6, 9}}, {100, {0, 1, 5, 49, 50, 51, 99}}};
    for (const auto& [unit, rests] : remainders)
        for (const u128 kept : {LIMIT - 1, LIMIT - 2, LIMIT / unit, LIMIT / unit + 1, LIMIT / 3, LIMIT / 3 + 1})
            for (const u128 rest : rests) values.push_back(kept * unit + rest);
    const uint64_t highs[] = {1ull << 32, 5ull << 32 | 3, (10ull << 32) - 1, 10ull << 32, 50ull << 32 | 1, (100ull << 32) - 1};
    const uint64_t lows[] = {~0ull, ~0ull - 4, ~0ull - 5, ~0ull - 49, ~0ull - 50, 0, 1, 0x0FFFFFFFFFFFFFFFull,
                             0x1FFFFFFFFFFFFFFFull, 0x3FFFFFFFFFFFFFFFull, 0xEFFFFFFFFFFFFFFFull, 0xF000000000000000ull};
    for (const uint64_t high : highs)
        for (const uint64_t low : lows) values.push_back((static_cast<u128>(high) << 64) | low);
    std::mt19937_64 random(20270103);
    for (int i = 0; i < 300; ++i) values.push_back(((static_cast<u128>(random()) << 64) | random()) % (LIMIT * 100));

    auto make = [](u128 coefficient, bool negative, int scale) {
        return Decimal::FromParts(static_cast<uint64_t>(coefficient), static_cast<uint32_t>(coefficient >> 64), negative,
                                  scale);
    };
    const int productScales[][2] = {{0, 0}, {1, 0}, {1, 1}, {28, 0}, {28, 1}, {28, 2}, {27, 3}, {28, 3}};
    bool negative = false;
    for (const u128 value : values) {
        negative = !negative;
        // x congruent to the value modulo 100 and below 2^96, y the rest in hundreds.
        constexpr u128 MAX = LIMIT - 1;
        const u128 x = value <= MAX ? value : MAX - (MAX % 100 + 100 - value % 100) % 100;
        const u128 y = (value - x) / 100;
        for (const int scale : {2, 3, 28}) {
            EXPECT_TRUE(MatchesReference(make(x, negative, scale), make(y, negative, scale - 2)));
            EXPECT_TRUE(MatchesReference(make(y, negative, scale - 2), make(x, negative, scale)));
        }
        for (const uint64_t factor : {uint64_t{1}, uint64_t{3}, uint64_t{10}, uint64_t{0xFFFFFFFF}}) {
            const u128 coefficient = (value + factor - 1) / factor;
            if (coefficient > MAX) continue;
            for (const auto& scale : productScales) {
                const Decimal a = make(coefficient, negative, scale[0]);
                const Decimal b = make(factor, factor % 2 == 0, scale[1]);
                EXPECT_TRUE(MatchesReference(a, b));
                EXPECT_TRUE(MatchesReference(b, a));
            }
        }
    }
    for (const u128 other : {u128{5}, u128{1} << 40, LIMIT - 1})
        for (const auto& scale : {std::pair{15, 14}, std::pair{15, 15}, std::pair{28, 2}})
            for (const bool sign : {false, true}) {
                EXPECT_TRUE(MatchesReference(make(0, sign, scale.first), make(other, false, scale.second)));
                EXPECT_TRUE(MatchesReference(make(other, sign, scale.second), make(0, false, scale.first)));
            }
}

}  // namespace
