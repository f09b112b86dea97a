#pragma once

#include <cstdint>

namespace Ravelin::Interpreter {

/// Remembers the block that "RANDOM_GROUP" draws for a block number: a draw seeds a
/// `SubtractiveGenerator` (55 words, four mixing passes) to take a single number from it, which
/// costs far more than the rest of a level lookup, and the same block and block count always
/// draw the same. A small direct-mapped table per thread: bounded, no allocation, and a miss
/// only costs the draw it replaces.
class GroupDrawCache {
public:
    /// Entries in the table; levels played in a row hit the same few blocks.
    static constexpr int CAPACITY = 256;

    /// `SubtractiveGenerator(group).Next(0, count)` for `count` >= 0, remembered; a negative
    /// count raises the generator's argument error and is not remembered.
    static int32_t Draw(int32_t group, int32_t count);
};

}  // namespace Ravelin::Interpreter
