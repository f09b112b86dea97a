#pragma once
// The decimal arithmetic as it was before its fast paths, kept verbatim as the reference that
// DecimalReferenceTest.cpp compares the current one against, bit for bit.
// Only the class is a stand-in: the same fields, so the algorithms read exactly as they did.

#include <cstdint>

#include "engine/platform/Decimal.h"
#include "engine/platform/DecimalError.h"

namespace reference {

using engine::DecimalError;

/// The fields of engine::Decimal, open to the reference algorithms.
class Decimal {
public:
    static constexpr int MAX_SCALE = 28;
    static constexpr uint32_t SIGN_FLAG = 0x80000000u;
    static constexpr int SCALE_SHIFT = 16;

    constexpr Decimal() noexcept = default;
    constexpr Decimal(uint64_t lo, uint32_t hi, uint32_t flags) noexcept : lo(lo), hi(hi), flags(flags) {}
    static Decimal Of(const engine::Decimal& d) {
        return Decimal(d.CoefficientLow(), d.CoefficientHigh(),
                       (d.SignBit() ? SIGN_FLAG : 0u) | (static_cast<uint32_t>(d.Scale()) << SCALE_SHIFT));
    }

    int Scale() const noexcept { return static_cast<int>((flags >> SCALE_SHIFT) & 0xFFu); }
    bool IsZero() const noexcept { return lo == 0 && hi == 0; }
    bool IsNegative() const noexcept { return (flags & SIGN_FLAG) != 0 && !IsZero(); }

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    friend struct DecimalOps;

    uint64_t lo = 0;
    uint32_t hi = 0;
    uint32_t flags = 0;
};

int Compare(const Decimal& a, const Decimal& b) noexcept;

}  // namespace reference
