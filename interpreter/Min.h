#pragma once

#include <span>

#include "engine/platform/Decimal.h"
#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "Min": exactly one Array of Numbers; gives the smallest.
/// The argument count is checked before anything is evaluated.
class Min final : public Function {
public:
    /// "Min".
    std::string_view Name() const noexcept override { return "Min"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
    /// The first of the smallest of `values` (at least one).
    static engine::Decimal Of(std::span<const engine::Decimal> values);
};

}  // namespace Ravelin::Interpreter
