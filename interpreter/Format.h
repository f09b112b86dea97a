#pragma once

#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "Format": one or two: a Number or DateTime and optionally a Text format string (current culture); gives a Text. Other values fail with a not-implemented error carrying their type name.
/// The argument count is checked before anything is evaluated.
class Format final : public Function {
public:
    /// "Format".
    std::string_view Name() const noexcept override { return "Format"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
};

}  // namespace Ravelin::Interpreter
