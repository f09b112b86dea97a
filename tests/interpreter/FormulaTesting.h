#pragma once
// Shared helpers for the interpreter tests: evaluate a formula to one line of text so that cases
// read as tables, under a fixed culture.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Culture.h"
#include "interpreter/Engine.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Literal.h"

namespace Ravelin::Interpreter::Testing {

/// A variable value to set before executing, if the formula has the variable.
using Binding = std::pair<std::string, ConstructPtr>;

/// "Type<TAB>text" of the result, or "!kind<TAB>message" of the error raised by parsing or
/// executing `formula`.
inline std::string Evaluate(const Engine& engine, std::string_view formula, const std::vector<Binding>& bindings = {}) {
    try {
        auto expression = engine.Parse(formula);
        for (const auto& [name, value] : bindings) {
            auto found = expression->Variables().find(name);
            if (found != expression->Variables().end()) found->second->SetValue(value);
        }
        LiteralPtr result = expression->Execute();
        return std::string(result->TypeName()) + "\t" + result->ToString();
    } catch (const InterpreterError& error) {
        return "!" + std::string(ErrorKindName(error.Kind())) + "\t" + error.what();
    }
}

/// One row of a formula table.
struct FormulaCase {
    const char* formula;
    const char* expected;
};

/// Runs formulas under the invariant culture.
class FormulaTest : public ::testing::Test {
protected:
    std::string Eval(std::string_view formula, const std::vector<Binding>& bindings = {}) const {
        return Evaluate(engine, formula, bindings);
    }

    void ExpectTable(const std::vector<FormulaCase>& cases, const std::vector<Binding>& bindings = {}) const {
        for (const FormulaCase& row : cases) {
            EXPECT_EQ(Eval(row.formula, bindings), row.expected) << "formula: " << row.formula;
        }
    }

    engine::CultureScope culture{engine::Culture::Invariant()};
    Engine engine;
};

}  // namespace Ravelin::Interpreter::Testing
