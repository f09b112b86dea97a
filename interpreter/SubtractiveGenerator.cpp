/*
 * Produces a repeatable pseudo-random sequence from a seed. The constructor fills and mixes a
 * table of 55 values, and each draw subtracts one entry from another and writes the result back,
 * so the order of draws matters.
 */
#include "interpreter/SubtractiveGenerator.h"

#include <cstdlib>

#include "interpreter/InterpreterError.h"

namespace Ravelin::Interpreter {

namespace {

constexpr int32_t MSEED = 161803398;

// The reference generator relies on 32-bit wrap-around in its seeding for large seeds; doing the
// arithmetic in 64 bits and wrapping explicitly keeps the sequences identical without overflow.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

}  // namespace

SubtractiveGenerator::SubtractiveGenerator(int32_t seed) {
    // The absolute value of INT32_MIN does not fit 32 bits, hence the substitute. Seeds 5 and -5
    // give the same sequence.
    const int32_t subtraction = seed == INT32_MIN ? MBIG : std::abs(seed);
    int32_t mj = MSEED - subtraction;
    seedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the slots 1 to 54 are each filled once, in scattered
        // order: 21, 42, 8 and so on.
        const int ii = (21 * i) % 55;
        seedArray[ii] = mk;
        mk = Wrap(static_cast<int64_t>(mj) - mk);
        if (mk < 0) mk = Wrap(static_cast<int64_t>(mk) + MBIG);
        mj = seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // The partner index stays within 1 to 55: i = 24 reads slot 55 and i = 25 reads slot
            // 1.
            int32_t value = Wrap(static_cast<int64_t>(seedArray[i]) - seedArray[1 + (i + 30) % 55]);
            if (value < 0) value = Wrap(static_cast<int64_t>(value) + MBIG);
            seedArray[i] = value;
        }
    }
    first = 0;
    second = 21;
}

int32_t SubtractiveGenerator::InternalSample() {
    if (++first >= 56) first = 1;
    if (++second >= 56) second = 1;
    int32_t result = Wrap(static_cast<int64_t>(seedArray[first]) - seedArray[second]);
    // Excluding MBIG keeps Sample below 1, so Next cannot return high when the range is not empty.
    if (result == MBIG) --result;
    if (result < 0) result = Wrap(static_cast<int64_t>(result) + MBIG);
    seedArray[first] = result;
    return result;
}

double SubtractiveGenerator::Sample() { return InternalSample() * (1.0 / MBIG); }

int32_t SubtractiveGenerator::Next(int32_t low, int32_t high) {
    if (low > high) {
        throw InterpreterError(ErrorKind::ARGUMENT, "'minValue' cannot be greater than maxValue. (Parameter 'minValue')");
    }
    // The full int32 range spans 4294967295, which needs 64 bits. With low 10, high 20 and a
    // sample of 0.5 the result is 15; equal bounds give low.
    const int64_t range = static_cast<int64_t>(high) - low;
    return static_cast<int32_t>(low + static_cast<int64_t>(Sample() * static_cast<double>(range)));
}

}  // namespace Ravelin::Interpreter
