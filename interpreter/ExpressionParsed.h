#pragma once

#include <memory>
#include <string>

#include "interpreter/Expression.h"
#include "interpreter/Program.h"

namespace Ravelin::Interpreter {

/// An expression parsed at construction (what `Engine::Parse` returns).
class ExpressionParsed final : public Expression {
public:
    using Expression::Execute;

    /// An expression of `source` with the root `construct` (required; argument-null error) and
    /// its `variables`; the construct is compiled here (see `Program`).
    ExpressionParsed(std::string source, ConstructPtr construct, VariableMap variables);

    /// Executes the compiled form of the root construct.
    LiteralPtr Execute() override { return program.Execute(); }
    bool ExecuteBoolean() override { return program.ExecuteBoolean(Source()); }
    engine::Decimal ExecuteNumber() override { return program.ExecuteNumber(Source()); }
    const VariableMap& Variables() override { return variables; }

    /// The root construct, evaluated through the graph: what the compiled form must match.
    LiteralPtr ExecuteTree() { return construct->Transform(); }
    /// How many constructs the compiled form leaves to the graph.
    int TreeFallbacks() const noexcept { return program.TreeFallbacks(); }

private:
    ConstructPtr construct;
    VariableMap variables;
    Program program;
};

}  // namespace Ravelin::Interpreter
