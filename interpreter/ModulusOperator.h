#pragma once

#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

/// The operator "%": gives the remainder of the truncated division of two Numbers (left, then right).
/// Operands of other types fail with the operator's type message.
class ModulusOperator final : public Operator {
public:
    /// "%".
    std::string_view Token() const noexcept override { return "%"; }
    LiteralPtr Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const override;
};

}  // namespace Ravelin::Interpreter
