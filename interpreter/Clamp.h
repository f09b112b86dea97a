#pragma once

#include "engine/platform/Decimal.h"
#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "CLAMP": exactly three Numbers: value, minimum, maximum, in single precision; the minimum wins when it exceeds the maximum. Gives a Number of 7 significant digits.
/// The argument count is checked before anything is evaluated.
class Clamp final : public Function {
public:
    /// "CLAMP".
    std::string_view Name() const noexcept override { return "CLAMP"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
    /// `value` held between `minimum` and `maximum` in single precision (the minimum wins when
    /// it exceeds the maximum), with 7 significant digits.
    static engine::Decimal Of(const engine::Decimal& value, const engine::Decimal& minimum, const engine::Decimal& maximum);
};

}  // namespace Ravelin::Interpreter
