#pragma once

#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

/// The operator "-": subtracts Number - Number, DateTime - Number (days) or DateTime - DateTime (a Number of days).
/// Operands of other types fail with the operator's type message.
class SubtractOperator final : public Operator {
public:
    /// "-".
    std::string_view Token() const noexcept override { return "-"; }
    LiteralPtr Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const override;
};

}  // namespace Ravelin::Interpreter
