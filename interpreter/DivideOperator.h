#pragma once

#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

/// The operator "/": divides two Numbers. The divisor is evaluated and tested first, so a zero divisor fails before the dividend is evaluated, with a divide-by-zero error whose message is the divisor's unevaluated text.
/// Operands of other types fail with the operator's type message.
class DivideOperator final : public Operator {
public:
    /// "/".
    std::string_view Token() const noexcept override { return "/"; }
    LiteralPtr Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const override;
};

}  // namespace Ravelin::Interpreter
