#pragma once

#include "engine/platform/Decimal.h"
#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "SIN": exactly one Number (radians); the sine in single precision, as a Number of 7 significant digits.
/// The argument count is checked before anything is evaluated.
class Sin final : public Function {
public:
    /// "SIN".
    std::string_view Name() const noexcept override { return "SIN"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
    /// The sine of `radians` through single precision, with 7 significant digits.
    static engine::Decimal Of(const engine::Decimal& radians);
};

}  // namespace Ravelin::Interpreter
