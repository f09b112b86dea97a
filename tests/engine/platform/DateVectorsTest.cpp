// Every line of the date reference vectors: parsing, formatting, day shifts and differences.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/DateTime.h"
#include "engine/platform/Decimal.h"
#include "tests/engine/platform/VectorFile.h"

using engine::Culture;
using engine::DateTime;
using engine::DateTimeError;
using engine::Decimal;
using gapdrive_test::ReadVectors;
using gapdrive_test::VectorLine;

namespace {

/// The vectors' round-trip form, yyyy-MM-ddTHH:mm:ss.fffffff.
std::string RoundTrip(const DateTime& d) { return d.ToString("o", Culture::Invariant()); }

/// Reads yyyy-MM-ddTHH:mm:ss (the vectors' input dates) without going through the parser under test.
DateTime Date(const std::string& text) {
    // Cuts n characters at a fixed position and converts them. In "2020-02-01T13:05:09", position
    // 5 with length 2 gives "02", the month. atoi reads the leading zero as decimal and gives 0
    // for text that is no number.
    auto field = [&](size_t at, size_t n) { return std::atoi(text.substr(at, n).c_str()); };
    return DateTime(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2));
}

// Builds the failure message. The brackets around each cell make empty cells and stray spaces
// visible.
std::string Describe(const VectorLine& line) {
    std::string text = "date.tsv line " + std::to_string(line.number) + ":";
    for (const std::string& cell : line.cells) text += " [" + cell + "]";
    return text;
}

}  // namespace

TEST(DateVectors, Parse) {
    const auto lines = ReadVectors("date.tsv", "dparse");
    // Without this, a missing file section or a misspelt kind would leave the loop empty and the
    // test would pass.
    ASSERT_GT(lines.size(), 0u);
    for (const VectorLine& line : lines) {
        // Must be an ASSERT, because the cells are indexed without a bounds check below.
        ASSERT_EQ(line.cells.size(), 4u) << Describe(line);
        const Culture& culture = Culture::FromName(line.cells[1]);
        std::string got;
        try {
            got = RoundTrip(DateTime::Parse(line.cells[2], culture));
        } catch (const DateTimeError& e) {
            // The vectors write expected errors as "!format" or "!outofrange". Turning the
            // exception into the same text lets results and errors share one comparison, and an
            // error of the wrong kind shows up as a mismatch.
            got = e.GetKind() == DateTimeError::Kind::FORMAT ? "!format" : "!outofrange";
        }
        EXPECT_EQ(got, line.cells[3]) << Describe(line);
    }
}

TEST(DateVectors, Format) {
    const auto lines = ReadVectors("date.tsv", "dformat");
    ASSERT_GT(lines.size(), 0u);
    for (const VectorLine& line : lines) {
        ASSERT_EQ(line.cells.size(), 5u) << Describe(line);
        const Culture& culture = Culture::FromName(line.cells[1]);
        const DateTime date = Date(line.cells[2]);
        EXPECT_EQ(date.ToString(line.cells[3], culture), line.cells[4]) << Describe(line);
        // An empty format must give the same text as the overload that takes no format, so these
        // lines check both.
        if (line.cells[3].empty()) {
            EXPECT_EQ(date.ToString(culture), line.cells[4]) << Describe(line);
        }
    }
}

TEST(DateVectors, AddDays) {
    const auto lines = ReadVectors("date.tsv", "daddays");
    ASSERT_GT(lines.size(), 0u);
    for (const VectorLine& line : lines) {
        ASSERT_EQ(line.cells.size(), 4u) << Describe(line);
        const double days = std::strtod(line.cells[2].c_str(), nullptr);
        std::string got;
        try {
            // Both the shift and the formatting sit inside the try, so a shift that leaves the
            // range ends up as "!outofrange" instead of aborting the test.
            got = RoundTrip(Date(line.cells[1]).AddDays(days));
        } catch (const DateTimeError& e) {
            got = e.GetKind() == DateTimeError::Kind::OUT_OF_RANGE ? "!outofrange" : "!format";
        }
        EXPECT_EQ(got, line.cells[3]) << Describe(line);
    }
}

TEST(DateVectors, Difference) {
    const auto lines = ReadVectors("date.tsv", "ddiff");
    ASSERT_GT(lines.size(), 0u);
    for (const VectorLine& line : lines) {
        ASSERT_EQ(line.cells.size(), 4u) << Describe(line);
        // The interpreter turns the double into a number of 15 significant digits.
        const double days = Date(line.cells[1]) - Date(line.cells[2]);
        // Compares decimal text rather than doubles, using the invariant culture so that the
        // machine's locale can't change the separator.
        EXPECT_EQ(Decimal::FromDouble(days).ToString(Culture::Invariant()), line.cells[3]) << Describe(line);
    }
}
