#pragma once

#include <span>

#include "engine/platform/Decimal.h"
#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "SUM": exactly one Array of Numbers; gives their sum.
/// The argument count is checked before anything is evaluated.
class Sum final : public Function {
public:
    /// "SUM".
    std::string_view Name() const noexcept override { return "SUM"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
    /// The sum of `values` in order, starting from 0.
    static engine::Decimal Of(std::span<const engine::Decimal> values);
};

}  // namespace Ravelin::Interpreter
