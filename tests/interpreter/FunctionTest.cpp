/*
 * Covers the built-in functions by evaluating formulas that call them. The tables check results
 * together with the rules on argument count, argument type and order of evaluation. Unset
 * variables serve as probes: touching one raises its own error, so a different outcome shows that
 * it was not evaluated. Functions that depend on the clock or on random draws are checked by
 * bounds and repeatability instead of fixed results.
 */
#include "interpreter/Function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/DateTime.h"
#include "interpreter/DateTime.h"
#include "interpreter/Number.h"
#include "tests/interpreter/FormulaTesting.h"

namespace Ravelin::Interpreter {
namespace {

using Testing::FormulaTest;

class FunctionTest : public FormulaTest {};

// In the element errors the argument number is the array's place in the call, not the element's
// place in the array: 'a' is the second element, yet the message says argument 1. The function
// name is printed as the formula spelled it, so "Min" stays "Min".
TEST_F(FunctionTest, AggregatesArraysOfNumbers) {
    ExpectTable({
        {"SUM(Array(1, 2, 3.5))", "Number\t6.5"},
        {"AVG(Array(1, 2))", "Number\t1.5"},
        {"AVG(Array(1, 2, 2))", "Number\t1.6666666666666666666666666667"},
        {"MAX(Array(3, 7, 5))", "Number\t7"},
        {"Min(Array(3, 7, 5))", "Number\t3"},
        {"max(Array(-1))", "Number\t-1"},
        {"SUM(1)", "!invalidcast\tArgument 1: 1 is not of type Array and cannot be used with the SUM function"},
        {"SUM(Array(1, 'a'))", "!invalidcast\tArray() argument 1 does not contain only Number values and cannot be used with the SUM function"},
        {"Min(Array(true))", "!invalidcast\tArray() argument 1 does not contain only Number values and cannot be used with the Min function"},
        {"SUM()", "!argument\tSUM has been supplied 0 arguments, but expects 1 arguments"},
        {"AVG(Array(1), Array(2))", "!argument\tAVG has been supplied 2 arguments, but expects 1 arguments"},
        {"SUM(Array(79228162514264337593543950335, 1))", "!overflow\tValue was either too large or too small for a Decimal."},
    });
    // The message shows the variable's value, 1, and not the "a: 1" form that a variable prints as
    // elsewhere.
    EXPECT_EQ(Eval("SUM(a)", {{"a", Number::FromInt32(1)}}),
              "!invalidcast\tArgument 1: 1 is not of type Array and cannot be used with the SUM function");
}

// x and y are never set and 1 / 0 raises, so these rows pass only while the branch not taken is
// left alone.
TEST_F(FunctionTest, IfEvaluatesOnlyTheChosenBranch) {
    ExpectTable({
        {"If(1 = 1, 'yes', x)", "Text\tyes"},
        {"If(1 = 2, x, 'no')", "Text\tno"},
        {"If(true, 1, 1 / 0)", "Number\t1"},
        {"If(false, x, y)", "!invalidoperation\tVariable y has not been set"},
        {"If(1, 2, 3)", "!invalidcast\tArgument 1: 1 is not of type Boolean and cannot be used with the If function"},
        {"If(true, 1)", "!argument\tIf has been supplied 2 arguments, but expects 3 arguments"},
    });
}

// Without a format a number keeps its scale, so 2.50 stays "2.50", and a date prints with its
// time. The invariant culture supplies the comma and the point in 1,234.50.
TEST_F(FunctionTest, FormatWritesNumbersAndDates) {
    ExpectTable({
        {"Format(1.5, '0.00')", "Text\t1.50"},
        {"Format(1234.5, 'N2')", "Text\t1,234.50"},
        {"Format(2.50)", "Text\t2.50"},
        {"Format(#2020-01-31#, 'yyyy/MM/dd')", "Text\t2020/01/31"},
        {"Format(#2020-01-31#)", "Text\t01/31/2020 00:00:00"},
        {"Format('a')", "!notimplemented\tText"},
        {"Format(true, 'x')", "!notimplemented\tBoolean"},
        // The format is evaluated and checked before the value's type.
        {"Format('a', 2)", "!invalidcast\tArgument 2: 2 is not of type Text and cannot be used with the Format function"},
        {"Format()", "!argument\tFormat has been supplied 0 arguments, but expects at least 1 arguments"},
        {"Format(1, 'a', 'b')", "!argument\tFormat has been supplied 3 arguments, but expects at most 2 arguments"},
    });
    EXPECT_EQ(Eval("Format(1, 'X')").substr(0, 8), "!format\t");
}

TEST_F(FunctionTest, NumbersFollowTheCurrentCulture) {
    // Overrides the fixture's invariant culture until the end of this test.
    engine::CultureScope german(engine::Culture::DeDe());
    EXPECT_EQ(Eval("Format(3 / 2, '0.00')"), "Text\t1,50");
    EXPECT_EQ(Eval("3 / 2"), "Number\t1,5");
    // Under a comma culture the point is a group separator.
    EXPECT_EQ(Eval("1.5 + 1"), "Number\t16");
}

// FLOOR(16777217) shows the loss of precision: a float cannot hold that value, it becomes
// 16777216, and seven significant digits print it as 16777220. CLAMP(2, 3, 1) has its bounds
// reversed and gives 3 because the lower bound is applied first. In CLAMP(1, 'a', x) the bad
// second argument is reported before the unset x is reached.
TEST_F(FunctionTest, SinglePrecisionNumericFunctions) {
    ExpectTable({
        {"FLOOR(2.7)", "Number\t2"},
        {"FLOOR(-2.5)", "Number\t-3"},
        {"FLOOR(16777217)", "Number\t16777220"},
        {"CLAMP(5, 1, 3)", "Number\t3"},
        {"CLAMP(0, 1, 3)", "Number\t1"},
        {"CLAMP(2.5, 1, 3)", "Number\t2.5"},
        {"CLAMP(2, 3, 1)", "Number\t3"},
        {"SIN(0)", "Number\t0"},
        {"SIN(1)", "Number\t0.841471"},
        {"FLOOR('a')", "!invalidcast\tArgument 1: a is not of type Number and cannot be used with the FLOOR function"},
        {"CLAMP(1, 'a', x)", "!invalidcast\tArgument 2: a is not of type Number and cannot be used with the CLAMP function"},
        {"SIN()", "!argument\tSIN has been supplied 0 arguments, but expects 1 arguments"},
    });
}

// Lengths count UTF-16 units, not bytes. A two-byte UTF-8 sequence counts as one, so two of them
// around a "t" give 3, and a four-byte sequence counts as two, a surrogate pair. Bytes that form
// no valid sequence count one each.
TEST_F(FunctionTest, LenCountsSixteenBitCharacters) {
    ExpectTable({
        {"LEN('abc')", "Number\t3"},
        {"LEN('')", "Number\t0"},
        {"LEN('\xC3\xA9t\xC3\xA9')", "Number\t3"},
        {"LEN('\xF0\x9F\x98\x80')", "Number\t2"},
        {"LEN('\xFF\xFE')", "Number\t2"},
        {"LEN(1)", "!invalidcast\tArgument 1: 1 is not of type Text and cannot be used with the LEN function"},
    });
}

TEST_F(FunctionTest, ArrayAndTodayBuildValues) {
    ExpectTable({
        {"Array(1, 'a', true)", "Array\tArray"},
        {"Array()", "!argument\tArray has been supplied 0 arguments, but expects at least 1 arguments"},
        {"TODAY(1)", "!argument\tTODAY has been supplied 1 arguments, but expects 0 arguments"},
    });
    auto today = engine.Parse("TODAY()")->Execute<DateTime>();
    const engine::DateTime expected = engine::DateTime::Today();
    // Allow the test to straddle midnight.
    EXPECT_LE(std::abs(today->Value() - expected), 1.0);
    // Date() drops the time of day, so equality means that TODAY gives midnight.
    EXPECT_EQ(today->Value().Date(), today->Value());
}

// Evaluating x would raise the error for an unset variable, so the count error shows that the
// check ran first.
TEST_F(FunctionTest, CountErrorsComeBeforeAnyArgumentIsEvaluated) {
    ExpectTable({
        {"SUM(x, y)", "!argument\tSUM has been supplied 2 arguments, but expects 1 arguments"},
        {"RANDOM_GROUP(x)", "!argument\tRANDOM_GROUP has been supplied 1 arguments, but expects 4 arguments"},
        {"RANDOM(x, y, z)", "!argument\tRANDOM has been supplied 3 arguments, but expects 2 arguments"},
    });
}

TEST_F(FunctionTest, RandomDrawsWithinItsBounds) {
    // A fixed seed makes the draws the same on each run, so the bounds and fraction checks cannot
    // fail by chance.
    engine::Random::InitState(1234);
    auto expression = engine.Parse("RANDOM(2, 5)");
    bool sawFraction = false;
    for (int i = 0; i < 200; ++i) {
        const double value = expression->Execute<Number>()->ToDouble();
        ASSERT_GE(value, 2.0);
        ASSERT_LE(value, 5.0);
        // One draw that is not whole is enough to show that results are not limited to integers.
        sawFraction = sawFraction || value != static_cast<int>(value);
    }
    EXPECT_TRUE(sawFraction);
    EXPECT_EQ(Eval("RANDOM(3, 3)"), "Number\t3");
    EXPECT_EQ(Eval("RANDOM('a', 3)"),
              "!invalidcast\tArgument 1: a is not of type Number and cannot be used with the RANDOM function");
}

TEST_F(FunctionTest, RandomGroupMapsBlocksRepeatably) {
    ExpectTable({
        {"RANDOM_GROUP(5, 10, 50, 5)", "Number\t5"},
        {"RANDOM_GROUP(12, 10, 10, 5)", "Number\t12"},
        {"RANDOM_GROUP(12, 10, 50, 0)", "Number\t12"},
        {"RANDOM_GROUP(12, 20, 10, 5)", "Number\t12"},
        {"RANDOM_GROUP(37, 21, 41, 5)", "Number\t27"},
        {"RANDOM_GROUP(2.5, 3, 10, 1)", "Number\t2"},
        {"RANDOM_GROUP(3.5, 5, 10, 1)", "Number\t4"},
        {"RANDOM_GROUP(25, 20, 10, 5)", "!argument\t'minValue' cannot be greater than maxValue. (Parameter 'minValue')"},
        {"RANDOM_GROUP(3000000000, 0, 10, 1)", "!overflow\tValue was either too large or too small for an Int32."},
        {"RANDOM_GROUP(2000000000, -2000000000, 2000000000, 1)", "!overflow\tArithmetic operation resulted in an overflow."},
        {"RANDOM_GROUP('a', 1, 2, 3)", "!invalidcast\tArgument 1: a is not of type Number and cannot be used with the RANDOM_GROUP function"},
    });
}

TEST_F(FunctionTest, RandomGroupKeepsBlocksTogetherAndInOrder) {
    auto expression = engine.Parse("RANDOM_GROUP(LEVEL, 21, 61, 5)");
    auto& level = expression->Variables().at("LEVEL");
    // The range 21 to 61 holds eight blocks of five, but the loop walks twenty, up to level 120,
    // so levels past the maximum must also map back into the range.
    for (int blockStart = 21; blockStart < 121; blockStart += 5) {
        int mappedStart = 0;
        for (int position = 0; position < 5; ++position) {
            level->SetValue(Number::FromInt32(blockStart + position));
            const int32_t first = expression->Execute<Number>()->ToInt32();
            // Runs again with the same level, because the mapping must depend on the arguments and
            // not on a fresh draw.
            const int32_t again = expression->Execute<Number>()->ToInt32();
            ASSERT_EQ(first, again) << "level " << blockStart + position;
            if (position == 0) mappedStart = first;
            EXPECT_EQ(first, mappedStart + position) << "level " << blockStart + position;
        }
        EXPECT_GE(mappedStart, 21);
        // The maximum is exclusive: the last block covers 56 to 60.
        EXPECT_LE(mappedStart + 4, 60);
        EXPECT_EQ((mappedStart - 21) % 5, 0);
    }
}

}  // namespace
}  // namespace Ravelin::Interpreter
