#pragma once

#include <span>

#include "engine/platform/Decimal.h"
#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "AVG": exactly one Array of Numbers; gives their sum divided by their count.
/// The argument count is checked before anything is evaluated.
class Average final : public Function {
public:
    /// "AVG".
    std::string_view Name() const noexcept override { return "AVG"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
    /// The sum of `values` divided by their count (at least one).
    static engine::Decimal Of(std::span<const engine::Decimal> values);
};

}  // namespace Ravelin::Interpreter
