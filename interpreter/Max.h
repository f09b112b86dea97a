#pragma once

#include <span>

#include "engine/platform/Decimal.h"
#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "MAX": exactly one Array of Numbers; gives the largest.
/// The argument count is checked before anything is evaluated.
class Max final : public Function {
public:
    /// "MAX".
    std::string_view Name() const noexcept override { return "MAX"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
    /// The first of the largest of `values` (at least one).
    static engine::Decimal Of(std::span<const engine::Decimal> values);
};

}  // namespace Ravelin::Interpreter
