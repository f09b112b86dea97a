#pragma once

#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

/// The operator "OR": requires Booleans; evaluates the right operand only when the left one is false. A true left operand is returned itself.
/// Operands of other types fail with the operator's type message.
class OrOperator final : public Operator {
public:
    /// "OR".
    std::string_view Token() const noexcept override { return "OR"; }
    LiteralPtr Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const override;
};

}  // namespace Ravelin::Interpreter
