#pragma once

#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "If": exactly three: a Boolean condition, the value for true, the value for false. Only the chosen branch is evaluated.
/// The argument count is checked before anything is evaluated.
class If final : public Function {
public:
    /// "If".
    std::string_view Name() const noexcept override { return "If"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
};

}  // namespace Ravelin::Interpreter
