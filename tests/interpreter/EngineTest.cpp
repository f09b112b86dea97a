/*
 * Runs whole formulas through the engine, from text to literal result or error. Most cases go
 * through Eval, which parses, sets the bound variables, executes, and flattens the result or the
 * InterpreterError into one line. Tests that need the expression itself call Parse or
 * ParseOnDemand, set values through Variables() and then Execute. The last group probes the limits
 * on nesting and text length.
 */
#include "interpreter/Engine.h"

#include <gtest/gtest.h>

#include <string>

#include "interpreter/Boolean.h"
#include "interpreter/Number.h"
#include "interpreter/Text.h"
#include "tests/interpreter/FormulaTesting.h"

namespace Ravelin::Interpreter {
namespace {

using Testing::FormulaTest;

class EngineTest : public FormulaTest {};

// Several rows give another answer if the order is wrong: "10 - 4 - 3" is 3 from the left but 9
// from the right, and "2 * 3 % 4" is 6 % 4 = 2 but would be 6 if % went first. "true OR false AND
// false" is True only because AND binds tighter than OR.
TEST_F(EngineTest, FoldsByPrecedenceAndParenthesesLeftToRight) {
    ExpectTable({
        {"1 + 2 * 3", "Number\t7"},
        {"(1 + 2) * 3", "Number\t9"},
        {"2 * (3 + 4) - 1", "Number\t13"},
        {"10 - 4 - 3", "Number\t3"},
        {"12 / 3 / 2", "Number\t2"},
        {"2 * 3 % 4", "Number\t2"},
        {"1 + 2 * (3 - 1) * 2", "Number\t9"},
        {"((1 + 2)) * (3)", "Number\t9"},
        {"1 + (5)", "Number\t6"},
        {"1 < 2 = true", "Boolean\tTrue"},
        {"true OR false AND false", "Boolean\tTrue"},
        {"false AND true OR true", "Boolean\tTrue"},
        {"1 + 2 = 3 AND 2 * 2 <> 5", "Boolean\tTrue"},
        // A surplus ")" ends the parenthesis weighting; the rest keeps its operator weights.
        {"1 + 2) * 3", "Number\t9"},
        {"42", "Number\t42"},
        {"'text'", "Text\ttext"},
    });
}

// The bounds are strict, so LEVEL 3 fails "LEVEL > 3" and picks the third argument.
TEST_F(EngineTest, EvaluatesLevelConditionsWithTheLevelVariable) {
    EXPECT_EQ(Eval("LEVEL > 5 AND LEVEL < 10", {{"LEVEL", Number::FromInt32(7)}}), "Boolean\tTrue");
    EXPECT_EQ(Eval("LEVEL > 5 AND LEVEL < 10", {{"LEVEL", Number::FromInt32(12)}}), "Boolean\tFalse");
    EXPECT_EQ(Eval("If(LEVEL > 3, 1, 2)", {{"LEVEL", Number::FromInt32(4)}}), "Number\t1");
    EXPECT_EQ(Eval("IF(LEVEL > 3, 1, 2)", {{"LEVEL", Number::FromInt32(3)}}), "Number\t2");
}

// Spacing and case matter to the tokens. "x-1" reads as the variable x followed by the number -1,
// "5-3" is taken as one number and fails to convert, and lower-case "and" is an unset variable,
// hence the text "and: ". The overflow row uses a number one above the largest decimal value.
TEST_F(EngineTest, ReportsMalformedFormulas) {
    ExpectTable({
        {"LEVEL > 5 and LEVEL < 10", "!invalidoperation\tExpecting operation not a value; and: "},
        {"true(1)", "!invalidoperation\tExpecting operation not a value; 1"},
        {"x-1", "!invalidoperation\tExpecting operation not a value; -1"},
        {"(1) (2)", "!invalidoperation\tExpecting operation not a value; 2"},
        {"FOO(1)", "!invalidoperation\tFunction 'FOO' is undefined"},
        {"1 + (2", "!invalidoperation\tMissing ending right parenthesis token"},
        {"1 == 1", "!invalidoperation\t== in an unknown operation"},
        {"1 != 1", "!invalidoperation\t!= in an unknown operation"},
        {"+", "!invalidoperation\tExpecting value not an operation; +"},
        {"+ 1", "!invalidoperation\tExpecting value not an operation; +"},
        {"1 + + 2", "!invalidoperation\tExpecting value not an operation; +"},
        {"1 +", "!invalidoperation\tExpecting value after operation; +"},
        {"1 + 2 +", "!invalidoperation\tExpecting value after operation; +"},
        {"1 + ()", "!invalidoperation\tExpecting value after operation; +"},
        {"", "!invalidoperation\tFormula has no operation to evaluate"},
        {"(5)", "!invalidoperation\tFormula has no operation to evaluate"},
        {"()", "!invalidoperation\tFormula has no operation to evaluate"},
        {"(", "!invalidoperation\tFormula has no value outside parentheses"},
        {"SUM(1,)", "!invalidoperation\tSUM has an empty argument"},
        {"SUM(,1)", "!invalidoperation\tSUM has an empty argument"},
        {"SUM(", "!invalidoperation\tSUM has an empty argument"},
        {"SUM(Array(1)", "!invalidoperation\tSUM is missing a terminating argument character; ',' or ')'"},
        {"1, 2", "!notimplemented\tThe method or operation is not implemented."},
        {"5-3", "!format\tInput string was not in a correct format."},
        {"1 + 79228162514264337593543950336", "!overflow\tValue was either too large or too small for a Decimal."},
    });
    // Compares just the kind, the eight characters of "!format" and the tab, leaving the message
    // wording open.
    EXPECT_EQ(Eval("#not a date#").substr(0, 8), "!format\t");
}

TEST_F(EngineTest, ReservedWordsIgnoreCaseAndAreShared) {
    auto upper = engine.Parse("TRUE")->Execute();
    auto mixed = engine.Parse("True")->Execute();
    // Compares the two pointers, not their texts: both spellings must yield the same literal
    // object.
    EXPECT_EQ(upper, mixed);
    EXPECT_EQ(upper->ToString(), "True");
    EXPECT_EQ(Eval("fAlSe"), "Boolean\tFalse");
}

TEST_F(EngineTest, FunctionNamesIgnoreCaseAndNeedAParenthesis) {
    EXPECT_EQ(Eval("sum(Array(1, 2))"), "Number\t3");
    EXPECT_EQ(Eval("Sum(array(1, 2))"), "Number\t3");
    // Without "(" a function name is an ordinary variable.
    EXPECT_EQ(Eval("TODAY"), "!invalidoperation\tVariable TODAY has not been set");
    // A call with no arguments parses; the function itself rejects the count.
    EXPECT_EQ(Eval("SUM()"), "!argument\tSUM has been supplied 0 arguments, but expects 1 arguments");
}

// A quoted parenthesis or comma must not close the call or split its arguments; if it did, If
// would see the wrong number of arguments.
TEST_F(EngineTest, TextLiteralsThatLookLikeSeparatorsStayTexts) {
    EXPECT_EQ(Eval("If(true, ')', ',')"), "Text\t)");
    EXPECT_EQ(Eval("If(false, '(', ',')"), "Text\t,");
}

TEST_F(EngineTest, VariablesAreKeyedAsFirstWrittenAndShared) {
    auto lower = engine.Parse("level + 1");
    EXPECT_EQ(lower->Variables().count("level"), 1u);
    EXPECT_EQ(lower->Variables().count("LEVEL"), 0u);

    // The first spelling, "Level", becomes the key and "LEVEL" resolves to the same variable, so
    // setting it once to 4 gives 4 + 4 = 8.
    auto mixed = engine.Parse("Level + LEVEL");
    ASSERT_EQ(mixed->Variables().size(), 1u);
    mixed->Variables().at("Level")->SetValue(Number::FromInt32(4));
    EXPECT_EQ(mixed->Execute()->ToString(), "8");

    // Variables inside nested calls surface in the outer expression's map: x and y from If, z from
    // the array within SUM.
    auto nested = engine.Parse("If(x, y, SUM(Array(z, 1)))");
    EXPECT_EQ(nested->Variables().size(), 3u);
    EXPECT_EQ(nested->Variables().count("z"), 1u);
}

TEST_F(EngineTest, ExecuteToATypeRejectsOtherResults) {
    auto sum = engine.Parse("1 + 1");
    EXPECT_EQ(sum->Execute<Number>()->ToString(), "2");
    try {
        sum->Execute<Boolean>();
        // Reached only when the cast does not throw; without it a missing error would pass
        // unnoticed.
        FAIL() << "expected an invalid cast";
    } catch (const InterpreterError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::INVALID_CAST);
        EXPECT_STREQ(error.what(), "Return value from '1 + 1' is of type Number, not of type Boolean");
    }
}

TEST_F(EngineTest, FailedExecutionLeavesTheExpressionUsable) {
    auto expression = engine.Parse("10 / LEVEL");
    // A reference into the expression's own variable map, so values set through it later reach the
    // same tree without parsing again.
    auto& level = expression->Variables().at("LEVEL");
    // LEVEL has no value yet, so this first run fails on the unset variable.
    EXPECT_THROW(expression->Execute(), InterpreterError);
    level->SetValue(Number::FromInt32(0));
    try {
        expression->Execute();
        FAIL() << "expected a division by zero";
    } catch (const InterpreterError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::DIVIDE_BY_ZERO);
        // The message is the divisor's text, and a variable prints as its name and value.
        EXPECT_STREQ(error.what(), "LEVEL: 0");
    }
    level->SetValue(Number::FromInt32(5));
    EXPECT_EQ(expression->Execute<Number>()->ToString(), "2");
    // The source text stays as written, whatever values were set or errors raised in between.
    EXPECT_EQ(expression->Source(), "10 / LEVEL");
    EXPECT_EQ(expression->ToString(), "10 / LEVEL");
}

// ParseOnDemand returns normally even for bad text; the parse error appears at the first use.
// Asking again through Variables() must raise it again rather than expose a half-built expression.
TEST_F(EngineTest, ParseOnDemandDefersErrorsAndRetries) {
    auto invalid = engine.ParseOnDemand("1 +");
    EXPECT_THROW(invalid->Execute(), InterpreterError);
    EXPECT_THROW(invalid->Variables(), InterpreterError);

    auto valid = engine.ParseOnDemand("LEVEL * 2");
    ASSERT_EQ(valid->Variables().count("LEVEL"), 1u);
    valid->Variables().at("LEVEL")->SetValue(Number::FromInt32(21));
    EXPECT_EQ(valid->Execute<Number>()->ToString(), "42");
}

// The first Execute comes after the engine is destroyed, and that is when the deferred parse takes
// place. The expression must therefore not rely on a reference to the engine that made it.
TEST(EngineLifetimeTest, OnDemandExpressionOutlivesItsEngine) {
    std::shared_ptr<Expression> expression;
    {
        Engine engine;
        expression = engine.ParseOnDemand("SUM(Array(1, 2))");
    }
    EXPECT_EQ(expression->Execute<Number>()->ToString(), "3");
}

// A host value carries a source text as if it had been written in a formula: a string gains double
// quotes, and a boolean is spelled "False".
TEST_F(EngineTest, HostValuesConvertToExpressions) {
    auto text = Expression::FromString("abc");
    EXPECT_EQ(text->Source(), "\"abc\"");
    EXPECT_EQ(text->Execute<Text>()->Value(), "abc");
    EXPECT_TRUE(text->Variables().empty());
    auto boolean = Expression::FromBoolean(false);
    EXPECT_EQ(boolean->Source(), "False");
    EXPECT_FALSE(boolean->Execute<Boolean>()->Value());
}

TEST_F(EngineTest, RejectsMissingRequiredValues) {
    EXPECT_THROW(Variable(""), InterpreterError);
    Variable variable("x");
    EXPECT_THROW(variable.SetValue(nullptr), InterpreterError);
    // The refused null leaves the variable unset, which prints as an empty value after the name.
    EXPECT_EQ(variable.ToString(), "x: ");
    variable.SetValue(Number::FromInt32(3));
    EXPECT_EQ(variable.ToString(), "x: 3");
    // No FAIL is needed in this block, since the first line of the test already requires an empty
    // name to throw.
    try {
        Variable unnamed("");
    } catch (const InterpreterError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::ARGUMENT_NULL);
        EXPECT_NE(std::string(error.what()).find("Name"), std::string::npos);
    }
}

// Formulas may come from a downloaded table; nesting beyond the limit must fail cleanly rather
// than exhaust the stack in the parser, the evaluator or the destructor of the tree.
class NestingLimitTest : public FormulaTest {
protected:
    static std::string Repeat(const std::string& part, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += part;
        return text;
    }
    // Depth 2 gives "((1)) + 1". The trailing addition is needed because a formula that is only a
    // parenthesised value is rejected as having no operation.
    static std::string Parentheses(int depth) { return Repeat("(", depth) + "1" + Repeat(")", depth) + " + 1"; }
    static std::string Calls(int depth) { return Repeat("FLOOR(", depth) + "1" + Repeat(")", depth); }
    // Two operations give "1 + 1 + 1". Folding from the left makes the tree one level deeper per
    // operation, with no parenthesis in the text.
    static std::string Chain(int operations) { return "1" + Repeat(" + 1", operations); }
    // Depth 2 gives "1 + (1 + (1))", so each level adds both a parenthesis and an operation.
    static std::string RightNested(int depth) { return Repeat("1 + (", depth) + "1" + Repeat(")", depth); }
};

// With the limit at 256, the chain adds 256 ones to the first and gives 257. RightNested stops one
// level earlier: 255 ones plus the innermost make 256.
TEST_F(NestingLimitTest, AcceptsNestingUpToTheLimit) {
    const int limit = Engine::MAX_NESTING_DEPTH;
    EXPECT_EQ(Eval(Parentheses(limit)), "Number\t2");
    EXPECT_EQ(Eval(Calls(limit)), "Number\t1");
    EXPECT_EQ(Eval(Chain(limit)), "Number\t" + std::to_string(limit + 1));
    EXPECT_EQ(Eval(RightNested(limit - 1)), "Number\t" + std::to_string(limit));
}

TEST_F(NestingLimitTest, RejectsDeeperNestingAsInvalidOperation) {
    const std::string tooDeep =
        "!invalidoperation\tFormula is nested too deeply; at most 256 levels of parentheses, function calls or "
        "operations are allowed";
    const int limit = Engine::MAX_NESTING_DEPTH;
    // One step past the limit tests the edge, and 5000 tests far beyond it. Even the longest of
    // these texts, the nested calls at 35001 bytes, stays under the length limit, so the depth
    // check is what answers.
    for (int depth : {limit + 1, 5000}) {
        EXPECT_EQ(Eval(Parentheses(depth)), tooDeep) << depth;
        EXPECT_EQ(Eval(Calls(depth)), tooDeep) << depth;
        EXPECT_EQ(Eval(Chain(depth)), tooDeep) << depth;
        EXPECT_EQ(Eval(RightNested(depth)), tooDeep) << depth;
    }
    // The parentheses are never closed, yet the depth error must win over the one for a missing
    // right parenthesis.
    EXPECT_EQ(Eval(Repeat("(", 60000) + "1 + 1"), tooDeep);
    EXPECT_EQ(Eval(Repeat("If(true, 1, ", 1000) + "1" + Repeat(")", 1000)), tooDeep);
}

TEST_F(NestingLimitTest, RefusesTextsLongerThanTheLimitBeforeTokenizing) {
    const size_t limit = Engine::MAX_FORMULA_LENGTH;
    // The two quotes count towards the length, so limit - 2 letters make a text of exactly the
    // limit.
    const std::string longest = "'" + std::string(limit - 2, 'a') + "'";
    EXPECT_EQ(Eval(longest), "Text\t" + std::string(limit - 2, 'a'));
    // Trailing blanks count as well, though they add nothing to the value.
    EXPECT_EQ(Eval("1" + std::string(limit - 1, ' ')), "Number\t1");
    // Each entry pairs a text with the byte count its message must report. A chain is one byte
    // plus four per operation, so 2^18 operations take 1048577 bytes.
    const std::pair<std::string, size_t> tooLong[] = {
        {"'" + std::string(limit - 1, 'a') + "'", limit + 1},
        {"1" + std::string(limit, ' '), limit + 1},
        {Repeat("(", 1 << 20), size_t{1} << 20},  // would be refused as too deep only after tokenizing it all
        {Chain(1 << 18), 1 + 4 * (size_t{1} << 18)},
    };
    for (const auto& [text, length] : tooLong) {
        EXPECT_EQ(Eval(text), "!invalidoperation\tFormula text is too long: " + std::to_string(length) +
                                  " bytes, at most 65536 are allowed");
    }
}

}  // namespace
}  // namespace Ravelin::Interpreter
