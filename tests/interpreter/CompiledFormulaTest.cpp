// The compiled form of a formula against the construct graph it was compiled from: the same
// value, type and text, or the same error kind and message, for every construct of the language,
// with the same variables; the same literal objects where the graph hands out a constant or a
// variable's value; and the graph kept only for what cannot be compiled.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/DateTime.h"
#include "interpreter/Array.h"
#include "interpreter/Boolean.h"
#include "interpreter/DateTime.h"
#include "interpreter/ExpressionParsed.h"
#include "interpreter/Function.h"
#include "interpreter/Number.h"
#include "interpreter/Text.h"
#include "tests/interpreter/FormulaTesting.h"

namespace Ravelin::Interpreter {
namespace {

using Testing::FormulaTest;

/// "Type<TAB>text" of a result or "!kind<TAB>message" of the error `evaluate` raises.
template <typename Evaluate>
std::string Outcome(Evaluate evaluate) {
    try {
        LiteralPtr result = evaluate();
        return std::string(result->TypeName()) + "\t" + result->ToString();
    } catch (const InterpreterError& error) {
        return "!" + std::string(ErrorKindName(error.Kind())) + "\t" + error.what();
    }
}

/// A function a host registers: the compiled form leaves its calls to the graph.
class Twice final : public Function {
public:
    std::string_view Name() const noexcept override { return "TWICE"; }
    LiteralPtr Execute(const Arguments& arguments) const override {
        EnsureArgumentCountIs(arguments, 1);
        return *GetTransformedArgument<Number>(arguments, 0) + *GetTransformedArgument<Number>(arguments, 0);
    }
};

class CompiledFormulaTest : public FormulaTest {
protected:
    CompiledFormulaTest() { engine.Register(std::make_shared<Twice>()); }

    std::shared_ptr<ExpressionParsed> Parse(const std::string& formula) {
        auto expression = std::static_pointer_cast<ExpressionParsed>(engine.Parse(formula));
        const auto& variables = expression->Variables();
        for (const auto& [name, value] : bindings) {
            if (auto it = variables.find(name); it != variables.end()) it->second->SetValue(value);
        }
        return expression;
    }

    /// The graph's outcome and the compiled one, each after the same seed of the shared random
    /// generator, so that RANDOM draws alike.
    void ExpectSameOutcome(const std::string& formula) {
        std::shared_ptr<ExpressionParsed> expression;
        try {
            expression = Parse(formula);
        } catch (const InterpreterError& error) {
            FAIL() << formula << " does not parse: " << error.what();
        }
        engine::Random::InitState(5);
        const std::string tree = Outcome([&] { return expression->ExecuteTree(); });
        engine::Random::InitState(5);
        const std::string compiled = Outcome([&] { return expression->Execute(); });
        EXPECT_EQ(compiled, tree) << "formula: " << formula;
        // The typed results agree with asking the literal interface for that type.
        for (const bool number : {true, false}) {
            engine::Random::InitState(5);
            const std::string typed = Outcome([&]() -> LiteralPtr {
                if (number) return Number::Create(expression->ExecuteNumber());
                return Boolean::Create(expression->ExecuteBoolean());
            });
            engine::Random::InitState(5);
            const std::string general = Outcome([&]() -> LiteralPtr {
                if (number) return expression->Execute<Number>();
                return expression->Execute<Boolean>();
            });
            EXPECT_EQ(typed, general) << "formula: " << formula << (number ? " as a Number" : " as a Boolean");
        }
        // Only calls of a host's function, and aggregates over anything but an "Array" call
        // written in place, are left to the graph.
        const bool leftToGraph = formula.find("TWICE") != std::string::npos ||
                                 std::find(std::begin(AGGREGATES_OF_VALUES), std::end(AGGREGATES_OF_VALUES), formula) !=
                                     std::end(AGGREGATES_OF_VALUES);
        EXPECT_EQ(expression->TreeFallbacks(), leftToGraph ? 1 : 0) << formula;
    }

    static constexpr std::string_view AGGREGATES_OF_VALUES[] = {
        "SUM(1)", "SUM(nums)", "AVG(nums)", "MAX(mixed)", "SUM(Array())", "SUM(If(x, Array(1, 2), 3))"};

    std::vector<Testing::Binding> bindings{
        {"LEVEL", Number::FromInt32(37)},
        {"x", Boolean::Create(true)},
        {"name", Text::Create("Gapdrive")},
        {"day", DateTime::Create(engine::DateTime::Parse("2020-01-31"))},
        {"nums", Array::FromDecimals({engine::Decimal(4), engine::Decimal::Parse("0.5")})},
        {"mixed", Array::Create({Number::FromInt32(1), Text::Create("a")})},
        {"inner", engine.Parse("LEVEL2 * 2")},  // a variable holding a formula, whose LEVEL2 is unset
        {"half", engine.Parse("1 / 2")},
    };
};

TEST_F(CompiledFormulaTest, GivesTheGraphsValuesAndErrors) {
    const char* const formulas[] = {
        // arithmetic and decimal semantics
        "1 + 2 * 3", "(1 + 2) * 3", "10 - 4 - 3", "1 + 2) * 3", "2 * 3 % 4", "1.50 + 1", "1.5 * 2.0", "7 % 3", "-7 % 3",
        "1 / 3", "4.00 / 2", "1 / 4", "2 / 3 * 3", "LEVEL * 2 - 1", "LEVEL / 7", "(LEVEL * 3 + 7) % 11 - 2.5",
        "1 / 0", "0 / 0", "1 / (LEVEL - LEVEL)", "u / 0", "1 / u", "5 % 0", "5 % (LEVEL - 37)",
        "79228162514264337593543950335 + 1", "79228162514264337593543950335 * 2", "0.0000000000000000000000000001 / 3",
        "79228162514264337593543950335 / 0.1", "-0.5 * 0", "1 - 1.00",
        // comparisons
        "1.5 = 1.50", "LEVEL > 30", "LEVEL <= 37", "LEVEL >= 38", "LEVEL < 37", "LEVEL <> 37", "'abc' = 'ABC'",
        "'abc' <> 'abd'", "'abc' < 'abd'", "true = true", "true <> false", "true < false", "x = true", "1 = 'a'",
        "day < day + 1", "day >= #2020-01-31#", "day = #2020-01-31#", "nums = nums", "name = name", "1 < day",
        // a variable against a number, in one step when the variable holds a number
        "LEVEL = 37.0", "LEVEL <> 37.0", "LEVEL >= 37", "name = 1", "x < 3", "u > 1", "day <= 3", "inner > 1",
        "half = 0.5", "half <> 0.5", "nums > 1",
        // logic
        "false AND u", "true OR u", "x AND LEVEL > 3", "x AND false", "LEVEL > 5 AND LEVEL < 10", "false OR false",
        "false OR x", "1 AND true", "true AND 1", "x OR 1", "false OR 'a'", "u AND true",
        // functions
        "SUM(Array(1, 2, 3.5))", "AVG(Array(1, 2, 2))", "MAX(Array(3, 7, 5))", "Min(Array(3, 7, 5))", "max(Array(-1))",
        "SUM(Array(79228162514264337593543950335, 1))", "SUM(1)", "SUM(Array(1, 'a'))", "SUM(Array(u, 'a'))",
        "Min(Array(true))", "SUM()", "AVG(Array(1), Array(2))", "SUM(nums)", "AVG(nums)", "MAX(mixed)", "SUM(Array())",
        "SUM(If(x, Array(1, 2), 3))", "MAX(Array(LEVEL, LEVEL * 2))", "If(1 = 1, 'yes', u)", "If(1, 2, 3)",
        "If(x, LEVEL, u)", "If(false, u, name)", "IF(LEVEL > 3, 1, 2)", "If(x, 1)", "FLOOR(2.7)", "FLOOR(-2.5)",
        "FLOOR(16777217)", "FLOOR('a')", "CLAMP(5, 1, 3)", "CLAMP(0, 1, 3)", "CLAMP(2, 3, 1)", "CLAMP('a', u, 3)",
        "CLAMP(1, 'a', u)", "SIN(1)", "SIN(LEVEL)", "LEN('abc')", "LEN(name)", "LEN('')", "LEN(1)", "TODAY() - TODAY()",
        "TODAY(1)", "RANDOM(1, 10)", "RANDOM(10, 1) + RANDOM(0, 1)", "RANDOM('a', 1)", "RANDOM_GROUP(37, 21, 41, 5)",
        "RANDOM_GROUP(LEVEL, 31, 51, 5) - 20", "RANDOM_GROUP(5, 10, 50, 5)", "RANDOM_GROUP(12, 10, 10, 5)",
        "RANDOM_GROUP(12, 10, 50, 0)", "RANDOM_GROUP(12, 20, 10, 5)", "RANDOM_GROUP(25, 20, 10, 5)",
        "RANDOM_GROUP(2.5, 1, 9, 2)", "RANDOM_GROUP(79228162514264337593543950335, u, 2, 3)",
        "RANDOM_GROUP(2147483647, -2147483648, 1, 1)", "RANDOM_GROUP(1, 2, 3)", "RANDOM_GROUP('a', 1, 2, 3)",
        "Format(1.5, '0.00')", "Format(LEVEL)", "Format(1234.5, 'N2')", "Format(1, 'D')", "Format('a')", "Format('a', u)",
        "Format(day, 'yyyy-MM-dd')", "Format(day)", "Format(1, 2)", "Format()", "Format(1, '0', 2)", "Array(1, 'a', x)",
        "Array()", "Array(u)", "TWICE(LEVEL) + 1", "TWICE('a')", "sum(array(1, 2))",
        // text
        "'a' + 'b'", "'a' + 1", "name + ' ' + Format(LEVEL, '0')", "name", "''", "'ab''cd'",
        // dates
        "#2020-01-31# + 1", "#2020-02-01# - #2020-01-31#", "day - 1.5", "day + 'a'", "#9999-12-31# + 1",
        "#0001-01-01# - 1", "day - day", "day - 0.1",
        // variables and values of other kinds
        "LEVEL", "u", "x", "nums", "inner", "inner + 1", "half", "half * 4", "nums + 1", "1 - x", "x * 2", "2 * x",
        "'a' / 2", "2 / 'a'", "mixed", "true", "42", "#2020-01-31#",
    };
    for (const char* formula : formulas) ExpectSameOutcome(formula);
}

TEST_F(CompiledFormulaTest, HandsOutTheSameLiteralObjectsAsTheGraph) {
    const char* const formulas[] = {"true", "TRUE", "42", "'text'", "LEVEL", "name", "false AND u", "true OR u",
                                    "If(x, name, 1)", "If(false, 1, nums)", "x AND true", "LEVEL + 0"};
    for (const char* formula : formulas) {
        auto expression = Parse(formula);
        const LiteralPtr tree = expression->ExecuteTree();
        const LiteralPtr compiled = expression->Execute();
        EXPECT_EQ(compiled == tree, formula == std::string("x AND true") || formula == std::string("LEVEL + 0") ? false : true)
            << formula;
        EXPECT_EQ(compiled->ToString(), tree->ToString()) << formula;
    }
}

TEST_F(CompiledFormulaTest, ReadsTheVariablesCurrentValuesOnEveryExecution) {
    auto expression = Parse("10 / LEVEL");
    auto level = expression->Variables().at("LEVEL");
    for (const int value : {5, 0, -4, 3}) {
        level->SetNumber(engine::Decimal(value));
        EXPECT_EQ(Outcome([&] { return expression->Execute(); }), Outcome([&] { return expression->ExecuteTree(); }));
    }
    level->SetValue(Text::Create("a"));
    EXPECT_EQ(Outcome([&] { return expression->Execute(); }),
              "!invalidcast\ta construct is not of type Number and cannot be used with the / operator");
}

TEST(VariableTest, SetNumberReusesOnlyANumberNothingElseHolds) {
    Variable variable("LEVEL");
    variable.SetNumber(engine::Decimal(1));
    const IConstruct* first = variable.Value().get();
    variable.SetNumber(engine::Decimal(2));
    EXPECT_EQ(variable.Value().get(), first);
    EXPECT_EQ(variable.ToString(), "LEVEL: 2");

    // A result someone keeps must not change under them.
    const LiteralPtr kept = variable.Transform();
    variable.SetNumber(engine::Decimal(3));
    EXPECT_NE(variable.Value().get(), first);
    EXPECT_EQ(kept->ToString(), "2");
    EXPECT_EQ(variable.ToString(), "LEVEL: 3");

    // Nor does a value of another kind, or one shared with another variable.
    const auto shared = Number::FromInt32(9);
    variable.SetValue(shared);
    variable.SetNumber(engine::Decimal(4));
    EXPECT_EQ(shared->ToString(), "9");
    variable.SetValue(Text::Create("a"));
    variable.SetNumber(engine::Decimal(5));
    EXPECT_EQ(variable.ToString(), "LEVEL: 5");
}

}  // namespace
}  // namespace Ravelin::Interpreter
