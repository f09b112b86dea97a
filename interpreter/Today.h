#pragma once

#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "TODAY": no arguments; today's local date at midnight.
/// The argument count is checked before anything is evaluated.
class Today final : public Function {
public:
    /// "TODAY".
    std::string_view Name() const noexcept override { return "TODAY"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
};

}  // namespace Ravelin::Interpreter
