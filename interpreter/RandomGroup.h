#pragma once

#include <cstdint>

#include "engine/platform/Decimal.h"
#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "RANDOM_GROUP": exactly four Numbers value, start, end and step, each rounded
/// through single precision to the nearest 32-bit integer (ties to even). A value below start
/// is returned as is; from start onward values fall into blocks of `step` consecutive numbers,
/// and block g is sent to block k of the (end - start) / step blocks between start and end, k
/// drawn from a `SubtractiveGenerator` seeded with g, keeping the position inside the block.
/// The same value always gives the same result. A step of 0 gives the value itself; a negative
/// block count is an argument error; integers that do not fit 32 bits are an overflow error.
class RandomGroup final : public Function {
public:
    /// "RANDOM_GROUP".
    std::string_view Name() const noexcept override { return "RANDOM_GROUP"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
    /// An argument rounded through single precision to the nearest 32-bit integer, ties to even;
    /// an overflow error outside the 32-bit range.
    static int32_t ToRoundedInt32(const engine::Decimal& value);
    /// The mapping itself on rounded arguments; the generator's draw for a block is remembered
    /// (GroupDrawCache), since it depends on nothing but the block and the block count.
    static int32_t Map(int32_t value, int32_t start, int32_t end, int32_t step);
};

}  // namespace Ravelin::Interpreter
