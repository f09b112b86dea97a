/*
 * Computes a sine by taking the evaluated argument through float and back to a decimal.
 */
#include "interpreter/Sin.h"

#include <cmath>

#include "interpreter/Number.h"
#include "interpreter/PlatformErrors.h"

namespace Ravelin::Interpreter {

engine::Decimal Sin::Of(const engine::Decimal& radians) {
    // The float type selects the single-precision overload of std::sin, so FromFloat receives its
    // result unchanged.
    const float single = static_cast<float>(radians.ToDouble());
    return WithPlatformErrors([&] { return engine::Decimal::FromFloat(std::sin(single)); });
}

LiteralPtr Sin::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    return Number::Create(Of(GetTransformedArgument<Number>(arguments, 0)->Value()));
}

}  // namespace Ravelin::Interpreter
