// Every decimal line of the reference vectors: arithmetic, comparison, parsing, formatting and
// the conversions from and to binary floating point. A failure names its line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/Decimal.h"
#include "tests/engine/platform/VectorFile.h"

using engine::Culture;
using engine::Decimal;
using engine::DecimalError;
using gapdrive_test::ReadVectors;
using gapdrive_test::VectorLine;

namespace {

// Replays the rows of decimal.tsv against Decimal, one test for each kind of row. A test asks
// ReadVectors for its kind, takes the inputs from cell 1 onwards and finds the expected result in
// the last cell. Where an error is a possible result, the operation runs inside Outcome, which
// turns a value or a thrown DecimalError into one string to compare. Each test first requires at
// least one row, since a loop over none would pass without checking anything.
const Culture& Inv() { return Culture::Invariant(); }

// Throws DecimalError on text that does not parse. Inside Outcome that becomes the row's result;
// elsewhere it leaves the test body and fails the whole test.
Decimal Value(const std::string& text) { return Decimal::Parse(text, Inv()); }

// The leading '!' keeps errors apart from printed numbers, and the Parse test relies on it to know
// which rows must fail. These names have to match the spelling in the vectors file.
std::string ErrorText(const DecimalError& e) {
    switch (e.GetKind()) {
        case DecimalError::Kind::OVERFLOW: return "!overflow";
        case DecimalError::Kind::DIVIDE_BY_ZERO: return "!dividebyzero";
        case DecimalError::Kind::FORMAT: return "!format";
    }
    return "!unknown";
}

/// Runs `compute` and gives its result or the vectors' name of the error it threw.
template <typename F>
std::string Outcome(F compute) {
    try {
        // The callable has to return something convertible to std::string, so callers print the
        // Decimal inside it. That puts errors from parsing, calculating and printing on the same
        // path.
        return compute();
    } catch (const DecimalError& e) {
        return ErrorText(e);
    }
}

// The brackets make empty cells and stray spaces visible. The text is streamed into assertions, so
// it is built only when one fails.
std::string Describe(const VectorLine& line) {
    std::string text = "decimal.tsv line " + std::to_string(line.number) + ":";
    for (const std::string& cell : line.cells) text += " [" + cell + "]";
    return text;
}

}  // namespace

TEST(DecimalVectors, Arithmetic) {
    const auto lines = ReadVectors("decimal.tsv", "arith");
    ASSERT_GT(lines.size(), 0u);
    for (const VectorLine& line : lines) {
        // An ASSERT, because the cells are indexed without further checks below; a row of the
        // wrong size ends the test and the rows after it are not run.
        ASSERT_EQ(line.cells.size(), 5u) << Describe(line);
        const std::string got = Outcome([&] {
            const Decimal a = Value(line.cells[1]);
            const Decimal b = Value(line.cells[3]);
            // An empty operator cell is harmless here: index 0 of an empty std::string reads the
            // terminating null character, which matches no case.
            switch (line.cells[2][0]) {
                case '+': return (a + b).ToString(Inv());
                case '-': return (a - b).ToString(Inv());
                case '*': return (a * b).ToString(Inv());
                case '/': return (a / b).ToString(Inv());
                case '%': return (a % b).ToString(Inv());
            }
            // Spelled as std::string because all the return statements of the lambda must deduce
            // the same type.
            return std::string("?");
        });
        EXPECT_EQ(got, line.cells[4]) << Describe(line);
    }
}

TEST(DecimalVectors, Comparison) {
    const auto lines = ReadVectors("decimal.tsv", "cmp");
    ASSERT_GT(lines.size(), 0u);
    for (const VectorLine& line : lines) {
        ASSERT_EQ(line.cells.size(), 4u) << Describe(line);
        const Decimal a = Value(line.cells[1]);
        const Decimal b = Value(line.cells[2]);
        const int expected = std::stoi(line.cells[3]);
        // Compare has to return exactly the number in the row, not merely one of the same sign.
        // The operators below are checked against its sign alone.
        EXPECT_EQ(Decimal::Compare(a, b), expected) << Describe(line);
        EXPECT_EQ(a == b, expected == 0) << Describe(line);
        EXPECT_EQ(a < b, expected < 0) << Describe(line);
        EXPECT_EQ(a > b, expected > 0) << Describe(line);
    }
}

TEST(DecimalVectors, Parse) {
    const auto lines = ReadVectors("decimal.tsv", "parse");
    ASSERT_GT(lines.size(), 0u);
    for (const VectorLine& line : lines) {
        ASSERT_EQ(line.cells.size(), 4u) << Describe(line);
        const Culture& culture = Culture::FromName(line.cells[1]);
        // Parsed in the row's culture but printed in the invariant one, so the expected column
        // uses a single notation whatever the input's separators.
        const std::string got = Outcome([&] { return Decimal::Parse(line.cells[2], culture).ToString(Inv()); });
        EXPECT_EQ(got, line.cells[3]) << Describe(line);
        // TryParse must accept exactly the texts that Parse accepts: no value where the row names
        // an error, a value everywhere else.
        EXPECT_EQ(Decimal::TryParse(line.cells[2], culture).has_value(), line.cells[3][0] != '!') << Describe(line);
    }
}

TEST(DecimalVectors, Format) {
    const auto lines = ReadVectors("decimal.tsv", "format");
    ASSERT_GT(lines.size(), 0u);
    for (const VectorLine& line : lines) {
        // An empty result leaves the last cell empty.
        ASSERT_EQ(line.cells.size(), 5u) << Describe(line);
        const Culture& culture = Culture::FromName(line.cells[1]);
        // Parsed outside Outcome, so a bad input cell cannot pass for an expected "!format" from
        // the format string.
        const Decimal value = Value(line.cells[2]);
        const std::string got = Outcome([&] { return value.ToString(line.cells[3], culture); });
        EXPECT_EQ(got, line.cells[4]) << Describe(line);
        // With no format string, the overload that takes only a culture must give the same text.
        if (line.cells[3].empty()) {
            EXPECT_EQ(value.ToString(culture), line.cells[4]) << Describe(line);
        }
    }
}

TEST(DecimalVectors, FromDouble) {
    const auto lines = ReadVectors("decimal.tsv", "fromdouble");
    ASSERT_GT(lines.size(), 0u);
    for (const VectorLine& line : lines) {
        ASSERT_EQ(line.cells.size(), 3u) << Describe(line);
        const double input = std::strtod(line.cells[1].c_str(), nullptr);
        const std::string got = Outcome([&] { return Decimal::FromDouble(input).ToString(Inv()); });
        EXPECT_EQ(got, line.cells[2]) << Describe(line);
    }
}

TEST(DecimalVectors, FromFloat) {
    const auto lines = ReadVectors("decimal.tsv", "fromfloat");
    ASSERT_GT(lines.size(), 0u);
    for (const VectorLine& line : lines) {
        ASSERT_EQ(line.cells.size(), 3u) << Describe(line);
        // Read straight to float: going through double first would round twice and could land on a
        // neighbouring float.
        const float input = std::strtof(line.cells[1].c_str(), nullptr);
        const std::string got = Outcome([&] { return Decimal::FromFloat(input).ToString(Inv()); });
        EXPECT_EQ(got, line.cells[2]) << Describe(line);
    }
}

TEST(DecimalVectors, ToDouble) {
    const auto lines = ReadVectors("decimal.tsv", "todouble");
    ASSERT_GT(lines.size(), 0u);
    for (const VectorLine& line : lines) {
        ASSERT_EQ(line.cells.size(), 3u) << Describe(line);
        const double expected = std::strtod(line.cells[2].c_str(), nullptr);
        const double got = Value(line.cells[1]).ToDouble();
        // Compares the bytes, so the result must be the exact double, with no tolerance. Unlike
        // ==, this also tells 0.0 from -0.0.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
            << Describe(line) << " got " << testing::PrintToString(got);
    }
}
