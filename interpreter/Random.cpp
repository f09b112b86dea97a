/*
 * Draws a random number between two evaluated bounds: Execute checks the argument count, then the
 * arguments, and passes their decimals to Of.
 */
#include "interpreter/Random.h"

#include "engine/core/Random.h"
#include "interpreter/Number.h"
#include "interpreter/PlatformErrors.h"

namespace Ravelin::Interpreter {

engine::Decimal Random::Of(const engine::Decimal& minimum, const engine::Decimal& maximum) {
    // Narrowing to float can move a bound before the draw: 16777217 becomes 16777216, the nearest
    // single-precision value.
    const float low = static_cast<float>(minimum.ToDouble());
    const float high = static_cast<float>(maximum.ToDouble());
    return WithPlatformErrors([&] { return engine::Decimal::FromFloat(engine::Random::Range(low, high)); });
}

LiteralPtr Random::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 2);
    const auto minimum = GetTransformedArgument<Number>(arguments, 0);
    const auto maximum = GetTransformedArgument<Number>(arguments, 1);
    return Number::Create(Of(minimum->Value(), maximum->Value()));
}

}  // namespace Ravelin::Interpreter
