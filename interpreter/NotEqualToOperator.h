#pragma once

#include "interpreter/EqualToOperator.h"
#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

/// The operator "<>": is the negation of "=", with its type rules and messages.
/// Operands of other types fail with the operator's type message.
class NotEqualToOperator final : public Operator {
public:
    /// "<>".
    std::string_view Token() const noexcept override { return "<>"; }
    LiteralPtr Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const override;

private:
    EqualToOperator equalToOperator;
};

}  // namespace Ravelin::Interpreter
