#pragma once

#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

/// The operator "+": adds Number + Number, DateTime + Number (days) or concatenates Text + Text.
/// Operands of other types fail with the operator's type message.
class AddOperator final : public Operator {
public:
    /// The first sentence of the message for operands of an unsupported pairing.
    static constexpr std::string_view REQUIREMENT = "Add operator requires arguments of type Number, DateTime or Text.";
    /// "+".
    std::string_view Token() const noexcept override { return "+"; }
    LiteralPtr Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const override;
};

}  // namespace Ravelin::Interpreter
