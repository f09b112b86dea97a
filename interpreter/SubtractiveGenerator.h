#pragma once

#include <array>
#include <cstdint>

namespace Ravelin::Interpreter {

/// The seeded subtractive pseudo-random generator after Knuth (modulus 2147483647, 55 state
/// words, lags 21). The same seed gives the same sequence on every device and in every run,
/// which is what makes "RANDOM_GROUP" repeatable.
class SubtractiveGenerator {
public:
    /// The modulus M.
    static constexpr int32_t MBIG = 2147483647;

    /// A generator seeded with `seed` (its magnitude is used; the most negative 32-bit value
    /// seeds like 2147483647).
    explicit SubtractiveGenerator(int32_t seed);

    /// The next raw value r in [0, M - 1].
    int32_t InternalSample();
    /// The next sample r / M in [0, 1).
    double Sample();
    /// The next integer in [low, high): low + Sample() * (high - low), truncated toward zero;
    /// `low` when the range is empty. An argument error when low > high.
    int32_t Next(int32_t low, int32_t high);

private:
    std::array<int32_t, 56> seedArray{};
    int first = 0;
    int second = 21;
};

}  // namespace Ravelin::Interpreter
