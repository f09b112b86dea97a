#include "interpreter/GroupDrawCache.h"

#include <gtest/gtest.h>

#include "interpreter/InterpreterError.h"
#include "interpreter/SubtractiveGenerator.h"

namespace Ravelin::Interpreter {
namespace {

int32_t Fresh(int32_t group, int32_t count) { return SubtractiveGenerator(group).Next(0, count); }

TEST(GroupDrawCacheTest, RemembersExactlyWhatAFreshGeneratorDraws) {
    // Blocks that share a slot (a table's width apart), the same block under other counts, and
    // the extremes of the seed, each asked for again after others have taken its slot.
    const int32_t groups[] = {0, 3, 200, 200 + GroupDrawCache::CAPACITY, 200 + 2 * GroupDrawCache::CAPACITY, -7,
                              INT32_MAX, INT32_MIN};
    const int32_t counts[] = {0, 1, 4, 10, 1000000};
    for (int round = 0; round < 3; ++round) {
        for (int32_t group : groups) {
            for (int32_t count : counts) {
                EXPECT_EQ(GroupDrawCache::Draw(group, count), Fresh(group, count)) << group << " " << count;
            }
        }
    }
    EXPECT_EQ(GroupDrawCache::Draw(3, 4), 1);  // the generator seeded with 3 draws block 1 of 4
}

TEST(GroupDrawCacheTest, ANegativeCountFailsEveryTime) {
    for (int i = 0; i < 2; ++i) {
        try {
            GroupDrawCache::Draw(5, -1);
            FAIL() << "expected an argument error";
        } catch (const InterpreterError& error) {
            EXPECT_EQ(error.Kind(), ErrorKind::ARGUMENT);
        }
    }
    EXPECT_EQ(GroupDrawCache::Draw(5, 3), Fresh(5, 3));
}

}  // namespace
}  // namespace Ravelin::Interpreter
