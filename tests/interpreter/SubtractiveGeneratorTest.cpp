/*
 * Replays rows of a reference file against seeded generators. ReadVectors keeps the rows of one
 * kind, and the first two tests rebuild a generator from each row's seed and compare its draws
 * with the listed values. The last test needs no file: it pins a few known draws and how empty,
 * reversed and negative-seed cases behave.
 */
#include "interpreter/SubtractiveGenerator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "interpreter/InterpreterError.h"

namespace Ravelin::Interpreter {
namespace {

struct VectorLine {
    int32_t seed;
    std::vector<int32_t> values;
};

// Lines "KIND<TAB>SEED<TAB>v1,v2,..." of the reference vectors.
std::vector<VectorLine> ReadVectors(const std::string& kind) {
    std::ifstream file(std::string(GAPDRIVE_TEST_VECTORS) + "/decimal.tsv");
    std::vector<VectorLine> lines;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream cells(line);
        std::string name, seed, list;
        // The kind is compared before the other cells are read, so blank lines and rows of other
        // kinds are dropped without parsing their numbers.
        if (!std::getline(cells, name, '\t') || name != kind) continue;
        std::getline(cells, seed, '\t');
        std::getline(cells, list, '\t');
        VectorLine entry{static_cast<int32_t>(std::stoll(seed)), {}};
        std::istringstream values(list);
        std::string value;
        while (std::getline(values, value, ',')) entry.values.push_back(std::stoi(value));
        lines.push_back(entry);
    }
    return lines;
}

TEST(SubtractiveGeneratorTest, FirstDrawOfFreshGeneratorsMatchesTheVectors) {
    const auto lines = ReadVectors("randfirst");
    // A file that cannot be opened yields no rows, and the loop below would then pass without
    // checking anything.
    ASSERT_FALSE(lines.empty());
    for (const VectorLine& line : lines) {
        ASSERT_EQ(line.values.size(), 12u);
        for (int n = 1; n <= 12; ++n) {
            // A new generator for each n keeps every draw a first draw; values[n - 1] belongs to
            // upper bound n, so values[0] is the result of Next(0, 1).
            SubtractiveGenerator generator(line.seed);
            EXPECT_EQ(generator.Next(0, n), line.values[n - 1]) << "seed " << line.seed << " n " << n;
        }
    }
}

TEST(SubtractiveGeneratorTest, SequencesMatchTheVectors) {
    const auto lines = ReadVectors("randseq1000");
    ASSERT_FALSE(lines.empty());
    for (const VectorLine& line : lines) {
        SubtractiveGenerator generator(line.seed);
        std::vector<int32_t> drawn;
        for (size_t i = 0; i < line.values.size(); ++i) drawn.push_back(generator.Next(0, 1000));
        EXPECT_EQ(drawn, line.values) << "seed " << line.seed;
    }
}

TEST(SubtractiveGeneratorTest, KnownFirstValuesAndRangeRules) {
    EXPECT_EQ(SubtractiveGenerator(0).InternalSample(), 1559595546);
    EXPECT_EQ(SubtractiveGenerator(0).Next(0, 10), 7);
    EXPECT_EQ(SubtractiveGenerator(3).Next(0, 4), 1);
    // An empty range returns its bound, while the reversed range below is an error.
    EXPECT_EQ(SubtractiveGenerator(5).Next(4, 4), 4);
    EXPECT_EQ(SubtractiveGenerator(-7).Next(0, 10), SubtractiveGenerator(7).Next(0, 10));
    SubtractiveGenerator generator(1);
    try {
        generator.Next(5, 3);
        FAIL() << "expected an argument error";
    } catch (const InterpreterError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::ARGUMENT);
    }
}

}  // namespace
}  // namespace Ravelin::Interpreter
