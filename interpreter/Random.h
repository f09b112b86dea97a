#pragma once

#include "engine/platform/Decimal.h"
#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "RANDOM": exactly two Numbers, minimum and maximum; a uniform single-precision number between them, both ends included, from the engine's shared generator, as a Number of 7 significant digits.
/// The argument count is checked before anything is evaluated.
class Random final : public Function {
public:
    /// "RANDOM".
    std::string_view Name() const noexcept override { return "RANDOM"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
    /// A draw between `minimum` and `maximum` from the engine's shared generator.
    static engine::Decimal Of(const engine::Decimal& minimum, const engine::Decimal& maximum);
};

}  // namespace Ravelin::Interpreter
