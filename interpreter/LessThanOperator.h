#pragma once

#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

/// The operator "<": compares two Numbers or two DateTimes (left, then right) and gives a Boolean.
/// Operands of other types fail with the operator's type message.
class LessThanOperator final : public Operator {
public:
    /// The first sentence of the message for operands of an unsupported pairing.
    static constexpr std::string_view REQUIREMENT = "Less than operator requires arguments of type Number or DateTime.";
    /// "<".
    std::string_view Token() const noexcept override { return "<"; }
    LiteralPtr Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const override;
};

}  // namespace Ravelin::Interpreter
