#pragma once

#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

/// The operator "=": compares two Numbers, Booleans, DateTimes or Texts (left, then right) for equality; Texts compare case-sensitively.
/// Operands of other types fail with the operator's type message.
class EqualToOperator final : public Operator {
public:
    /// The first sentence of the message for operands of an unsupported pairing.
    static constexpr std::string_view REQUIREMENT = "Equality operator requires arguments of type Number, DateTime or Boolean.";
    /// "=".
    std::string_view Token() const noexcept override { return "="; }
    LiteralPtr Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const override;
};

}  // namespace Ravelin::Interpreter
