// The decimal operators against the reference kept in ReferenceDecimal.cpp: same bits (sign,
// scale and coefficient, a zero's sign included) or the same error, over operands drawn to reach
// every path: short and full-width coefficients, every scale, zeros of both signs, and powers of
// ten that make quotients exact or results carry into the 97th bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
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
        const int shape = static_cast<int>(random() % 8);
        const bool negative = random() % 2 == 0;
        const int scale = static_cast<int>(random() % 29);
        unsigned __int128 coefficient = 0;
        switch (shape) {
            case 0: coefficient = 0; break;                                                 // zeros of both signs
            case 1: coefficient = random() % 1000; break;                                   // small integers and cents
            case 2: coefficient = PowerOfTen(static_cast<int>(random() % 29)); break;       // exact quotients
            case 3: coefficient = (static_cast<unsigned __int128>(1) << 96) - 1 - random() % 4; break;  // the largest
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

private:
    static unsigned __int128 PowerOfTen(int k) {
        unsigned __int128 p = 1;
        for (int i = 0; i < k; ++i) p *= 10;
        return p;
    }

    std::mt19937_64 random{20270102};
};

TEST(DecimalReferenceTest, EveryOperatorGivesTheReferenceBitsOrItsError) {
    OperandSource source;
    constexpr int PAIRS = 200000;
    int mismatches = 0;
    for (int i = 0; i < PAIRS && mismatches < 10; ++i) {
        const Decimal a = source.Next();
        const Decimal b = source.Next();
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
        for (const auto& result : results) {
            if (result.current == result.expected) continue;
            ++mismatches;
            ADD_FAILURE() << Describe(a) << " " << result.op << " " << Describe(b);
        }
        const int expectedOrder = reference::Compare(ra, rb);
        if (Decimal::Compare(a, b) != expectedOrder) {
            ++mismatches;
            ADD_FAILURE() << "compare " << Describe(a) << " " << Describe(b);
        }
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

}  // namespace
