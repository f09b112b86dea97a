#pragma once

#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "Array": at least one argument of any type; evaluates them in order and gives an Array of the values.
/// The argument count is checked before anything is evaluated.
class ArrayFunction final : public Function {
public:
    /// "Array".
    std::string_view Name() const noexcept override { return "Array"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
};

}  // namespace Ravelin::Interpreter
