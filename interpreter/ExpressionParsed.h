#pragma once

#include <memory>
#include <string>

#include "interpreter/Expression.h"

namespace Ravelin::Interpreter {

/// An expression parsed at construction (what `Engine::Parse` returns).
class ExpressionParsed final : public Expression {
public:
    using Expression::Execute;

    /// An expression of `source` with the root `construct` (required; argument-null error) and
    /// its `variables`.
    ExpressionParsed(std::string source, ConstructPtr construct, VariableMap variables);

    /// Evaluates the root construct.
    LiteralPtr Execute() override { return construct->Transform(); }
    const VariableMap& Variables() override { return variables; }

private:
    ConstructPtr construct;
    VariableMap variables;
};

}  // namespace Ravelin::Interpreter
