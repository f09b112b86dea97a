/*
 * Covers the operators through whole formulas, checking results, accepted operand types and
 * evaluation order. Errors come in two forms: operators that take several types report the pair of
 * types, while those tied to one type name the offending operand. Variables left unset act as
 * probes, since evaluating one raises an error with its name. That reveals which operand ran
 * first, or whether it ran at all.
 */
#include "interpreter/Operator.h"

#include <gtest/gtest.h>

#include "engine/platform/Culture.h"
#include "interpreter/Number.h"
#include "tests/interpreter/FormulaTesting.h"

namespace Ravelin::Interpreter {
namespace {

using Testing::FormulaTest;

class OperatorTest : public FormulaTest {};

// Scale follows the operands: a sum keeps the larger one (1.50 + 1 = 2.50), and a product adds
// them (1.5 * 2.0 = 3.00). Equality ignores scale, so 1.5 equals 1.50. A remainder takes the sign
// of the dividend, which makes -7 % 3 equal to -1. The overflow row adds 1 to the largest decimal
// value.
TEST_F(OperatorTest, ArithmeticKeepsDecimalScale) {
    ExpectTable({
        {"1.50 + 1", "Number\t2.50"},
        {"1.5 = 1.50", "Boolean\tTrue"},
        {"1.5 * 2.0", "Number\t3.00"},
        {"4.00 / 2", "Number\t2.00"},
        {"1 / 4", "Number\t0.25"},
        {"1 / 3", "Number\t0.3333333333333333333333333333"},
        {"7 % 3", "Number\t1"},
        {"-7 % 3", "Number\t-1"},
        {"2.5 - 0.75", "Number\t1.75"},
        {"79228162514264337593543950335 + 1", "!overflow\tValue was either too large or too small for a Decimal."},
    });
}

// Text equality is case-sensitive, and a date written without a time equals the same date at
// 00:00.
TEST_F(OperatorTest, ComparesNumbersTextsBooleansAndDates) {
    ExpectTable({
        {"1 < 2", "Boolean\tTrue"},
        {"2 <= 2", "Boolean\tTrue"},
        {"1 > 2", "Boolean\tFalse"},
        {"2 >= 3", "Boolean\tFalse"},
        {"2 <> 1", "Boolean\tTrue"},
        {"1 <> 1.0", "Boolean\tFalse"},
        {"'abc' = 'abc'", "Boolean\tTrue"},
        {"'abc' = 'ABC'", "Boolean\tFalse"},
        {"'abc' <> 'ABC'", "Boolean\tTrue"},
        {"true = true", "Boolean\tTrue"},
        {"true <> false", "Boolean\tTrue"},
        {"#2020-01-31# < #2020-02-01#", "Boolean\tTrue"},
        {"#2020-01-31# >= #2020-02-01#", "Boolean\tFalse"},
        {"#2020-01-31# = #2020-01-31 00:00#", "Boolean\tTrue"},
    });
}

// The two strings display as the same accented letter but differ in their code points. A
// comparison that followed culture rules could call them equal, so the test repeats under several
// cultures to show that the outcome does not change.
TEST_F(OperatorTest, TextEqualityIsOrdinalUnderEveryCulture) {
    const std::string precomposed = "\xc3\xa9";   // U+00E9
    const std::string combining = "e\xcc\x81";    // U+0065 U+0301
    for (const char* culture : {"invariant", "de-DE", "en-US"}) {
        // The lookup result is dereferenced without a check, so a name added to this list must be
        // one that TryFromName knows.
        engine::CultureScope scope(*engine::Culture::TryFromName(culture));
        const std::pair<std::string, std::string> cases[] = {
            {"'" + precomposed + "' = '" + combining + "'", "Boolean\tFalse"},
            {"'" + precomposed + "' <> '" + combining + "'", "Boolean\tTrue"},
            {"'" + precomposed + "' = '" + precomposed + "'", "Boolean\tTrue"},
            {"'" + combining + "' = '" + combining + "'", "Boolean\tTrue"},
        };
        for (const auto& [formula, expected] : cases) EXPECT_EQ(Eval(formula), expected) << culture << ": " << formula;
    }
}

// Numbers count days: adding 0.5 moves a date by twelve hours, and a difference is signed and may
// be fractional. From noon on 1 February back to midnight on 31 January is -1.5.
TEST_F(OperatorTest, ShiftsAndSubtractsDates) {
    ExpectTable({
        {"#2020-01-31# + 1", "DateTime\t02/01/2020 00:00:00"},
        {"#2020-02-01# - 1", "DateTime\t01/31/2020 00:00:00"},
        {"#2020-01-31# + 0.5", "DateTime\t01/31/2020 12:00:00"},
        {"#2020-02-01# - #2020-01-31#", "Number\t1"},
        {"#2020-01-31# - #2020-02-01 12:00#", "Number\t-1.5"},
    });
    // Both dates sit at the ends of the supported range, so one day further must fail. The prefix
    // of twelve characters covers the kind and the tab, not the message.
    EXPECT_EQ(Eval("#9999-12-31# + 1").substr(0, 12), "!outofrange\t");
    EXPECT_EQ(Eval("#0001-01-01# - 1").substr(0, 12), "!outofrange\t");
}

// Operand order matters: a date plus a number is valid, but a number plus a date is not. Sharing a
// type is not enough either, since texts can be tested for equality but have no order, and arrays
// have neither. The message lists the actual types with the left one first.
TEST_F(OperatorTest, RejectsUnsupportedTypePairsWithTheOperatorMessage) {
    ExpectTable({
        {"'a' + 1", "!invalidoperation\tAdd operator requires arguments of type Number, DateTime or Text. Argument types are Text Number."},
        {"1 + #2020-01-31#", "!invalidoperation\tAdd operator requires arguments of type Number, DateTime or Text. Argument types are Number DateTime."},
        {"1 - 'a'", "!invalidoperation\tSubtract operator requires arguments of type Number or DateTime. Argument types are Number Text."},
        {"1 - #2020-01-31#", "!invalidoperation\tSubtract operator requires arguments of type Number or DateTime. Argument types are Number DateTime."},
        {"'abc' < 'abd'", "!invalidoperation\tLess than operator requires arguments of type Number or DateTime. Argument types are Text Text."},
        {"true < false", "!invalidoperation\tLess than operator requires arguments of type Number or DateTime. Argument types are Boolean Boolean."},
        {"1 <= true", "!invalidoperation\tLess than or equal to operator requires arguments of type Number or DateTime. Argument types are Number Boolean."},
        {"1 > #2020-01-31#", "!invalidoperation\tGreater than operator requires arguments of type Number or DateTime. Argument types are Number DateTime."},
        {"'a' >= 1", "!invalidoperation\tGreater than or equal to operator requires arguments of type Number or DateTime. Argument types are Text Number."},
        {"1 = 'a'", "!invalidoperation\tEquality operator requires arguments of type Number, DateTime or Boolean. Argument types are Number Text."},
        {"true <> 1", "!invalidoperation\tEquality operator requires arguments of type Number, DateTime or Boolean. Argument types are Boolean Number."},
        {"Array(1) = Array(1)", "!invalidoperation\tEquality operator requires arguments of type Number, DateTime or Boolean. Argument types are Array Array."},
    });
}

// The message quotes the value of the operand at fault, whichever side it is on, so "2 / 'a'" and
// "'a' / 2" read alike.
TEST_F(OperatorTest, SingleTypeOperatorsRejectOtherOperandsWithTheCastMessage) {
    ExpectTable({
        {"'a' * 2", "!invalidcast\ta construct is not of type Number and cannot be used with the * operator"},
        {"2 * true", "!invalidcast\tTrue construct is not of type Number and cannot be used with the * operator"},
        {"'a' / 2", "!invalidcast\ta construct is not of type Number and cannot be used with the / operator"},
        {"2 / 'a'", "!invalidcast\ta construct is not of type Number and cannot be used with the / operator"},
        {"'a' % 2", "!invalidcast\ta construct is not of type Number and cannot be used with the % operator"},
        {"1 AND true", "!invalidcast\t1 construct is not of type Boolean and cannot be used with the AND operator"},
        {"true AND 1", "!invalidcast\t1 construct is not of type Boolean and cannot be used with the AND operator"},
        {"1 OR true", "!invalidcast\t1 construct is not of type Boolean and cannot be used with the OR operator"},
        {"false OR 'x'", "!invalidcast\tx construct is not of type Boolean and cannot be used with the OR operator"},
    });
}

// The number 1 is not a Boolean, so "false AND 1" succeeding shows that a skipped right operand is
// not type-checked either. Once the left operand does not settle the result, the unset x raises
// its error.
TEST_F(OperatorTest, AndOrEvaluateTheRightOperandOnlyWhenNeeded) {
    ExpectTable({
        {"false AND x", "Boolean\tFalse"},
        {"true OR x", "Boolean\tTrue"},
        {"false AND 1", "Boolean\tFalse"},
        {"true OR 1", "Boolean\tTrue"},
        {"true AND x", "!invalidoperation\tVariable x has not been set"},
        {"false OR x", "!invalidoperation\tVariable x has not been set"},
        {"true AND false", "Boolean\tFalse"},
        {"false OR true", "Boolean\tTrue"},
    });
}

// Neither variable is set, so the name in the message tells which operand was evaluated first.
// Division names y because it looks at its divisor before the dividend.
TEST_F(OperatorTest, OperandsAreEvaluatedLeftFirstExceptForDivision) {
    ExpectTable({
        {"x + y", "!invalidoperation\tVariable x has not been set"},
        {"x < y", "!invalidoperation\tVariable x has not been set"},
        {"x % y", "!invalidoperation\tVariable x has not been set"},
        {"x / y", "!invalidoperation\tVariable y has not been set"},
    });
}

// In "x / (LEVEL - LEVEL)" x is unset, yet the zero divisor is reported, so the dividend was not
// reached. Division puts the divisor's text, with variable values, in the message, while % uses a
// fixed sentence. A zero counts at any scale and prints with it, as 0.00 does.
TEST_F(OperatorTest, DivisionByZeroIsFoundBeforeTheDividendIsEvaluated) {
    const std::vector<Testing::Binding> level = {{"LEVEL", Number::FromInt32(3)}};
    EXPECT_EQ(Eval("1 / 0", level), "!dividebyzero\t0");
    EXPECT_EQ(Eval("1 / 0.00", level), "!dividebyzero\t0.00");
    EXPECT_EQ(Eval("x / (LEVEL - LEVEL)", level), "!dividebyzero\tLEVEL: 3 - LEVEL: 3");
    EXPECT_EQ(Eval("1 % 0", level), "!dividebyzero\tAttempted to divide by zero.");
    EXPECT_EQ(Eval("AVG(Array(1)) / (LEVEL * 0)", level), "!dividebyzero\tLEVEL: 3 * 0");
}

}  // namespace
}  // namespace Ravelin::Interpreter
