#pragma once

#include "engine/platform/Decimal.h"
#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "FLOOR": exactly one Number; the largest whole number not above it, in single precision (whole numbers above 2^24 are not exact), as a Number of 7 significant digits.
/// The argument count is checked before anything is evaluated.
class Floor final : public Function {
public:
    /// "FLOOR".
    std::string_view Name() const noexcept override { return "FLOOR"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
    /// The floor of `value` through single precision, with 7 significant digits.
    static engine::Decimal Of(const engine::Decimal& value);
};

}  // namespace Ravelin::Interpreter
