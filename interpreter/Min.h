#pragma once

#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "Min": exactly one Array of Numbers; gives the smallest.
/// The argument count is checked before anything is evaluated.
class Min final : public Function {
public:
    /// "Min".
    std::string_view Name() const noexcept override { return "Min"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
};

}  // namespace Ravelin::Interpreter
