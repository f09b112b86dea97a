#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interpreter/Expression.h"
#include "interpreter/Program.h"

namespace Ravelin::Interpreter {

/// Builds the root construct of a source text, appending the formula's variables to the list.
using ParseToConstructDelegate =
    std::function<ConstructPtr(const std::string& source, std::vector<std::shared_ptr<Variable>>& variables)>;

/// An expression that parses its source at the first `Execute` or `Variables` (what
/// `Engine::ParseOnDemand` returns). Parse errors are raised there; a failed parse keeps
/// nothing, so the next call parses again.
class ExpressionParseOnDemand final : public Expression {
public:
    using Expression::Execute;

    /// An unparsed expression of `source`; `parseToConstruct` is required (argument-null error).
    ExpressionParseOnDemand(std::string source, ParseToConstructDelegate parseToConstruct);

    /// Parses if needed, then evaluates.
    LiteralPtr Execute() override;
    bool ExecuteBoolean() override;
    engine::Decimal ExecuteNumber() override;
    /// Parses if needed, then gives the variables.
    const VariableMap& Variables() override;

private:
    void EnsureParsed();

    ParseToConstructDelegate parseToConstruct;
    ConstructPtr construct;
    VariableMap variables;
    std::unique_ptr<Program> program;
};

}  // namespace Ravelin::Interpreter
