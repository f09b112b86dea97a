#pragma once

#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "SIN": exactly one Number (radians); the sine in single precision, as a Number of 7 significant digits.
/// The argument count is checked before anything is evaluated.
class Sin final : public Function {
public:
    /// "SIN".
    std::string_view Name() const noexcept override { return "SIN"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
};

}  // namespace Ravelin::Interpreter
