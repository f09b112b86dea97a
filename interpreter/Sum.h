#pragma once

#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "SUM": exactly one Array of Numbers; gives their sum.
/// The argument count is checked before anything is evaluated.
class Sum final : public Function {
public:
    /// "SUM".
    std::string_view Name() const noexcept override { return "SUM"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
};

}  // namespace Ravelin::Interpreter
