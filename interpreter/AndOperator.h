#pragma once

#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

/// The operator "AND": requires Booleans; evaluates the right operand only when the left one is true. A false left operand is returned itself.
/// Operands of other types fail with the operator's type message.
class AndOperator final : public Operator {
public:
    /// "AND".
    std::string_view Token() const noexcept override { return "AND"; }
    LiteralPtr Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const override;
};

}  // namespace Ravelin::Interpreter
