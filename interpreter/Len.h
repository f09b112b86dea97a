#pragma once

#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "LEN": exactly one Text; its length in 16-bit characters.
/// The argument count is checked before anything is evaluated.
class Len final : public Function {
public:
    /// "LEN".
    std::string_view Name() const noexcept override { return "LEN"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
};

}  // namespace Ravelin::Interpreter
