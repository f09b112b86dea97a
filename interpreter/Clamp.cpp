/*
 * Limits a Number to a range by comparing in single precision and turning the chosen float back
 * into a Decimal. Execute evaluates the arguments, and Of does the arithmetic.
 */
#include "interpreter/Clamp.h"

#include "interpreter/Number.h"
#include "interpreter/PlatformErrors.h"

namespace Ravelin::Interpreter {

engine::Decimal Clamp::Of(const engine::Decimal& value, const engine::Decimal& minimum, const engine::Decimal& maximum) {
    // Even a value already within the bounds takes this round trip and loses digits: 0.123456789
    // between 0 and 1 comes back as 0.1234568.
    const float single = static_cast<float>(value.ToDouble());
    const float low = static_cast<float>(minimum.ToDouble());
    const float high = static_cast<float>(maximum.ToDouble());
    float result = single;
    if (single < low) result = low;
    else if (single > high) result = high;
    return WithPlatformErrors([&] { return engine::Decimal::FromFloat(result); });
}

LiteralPtr Clamp::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 3);
    // Each argument is evaluated and checked before the next one.
    const auto value = GetTransformedArgument<Number>(arguments, 0);
    const auto minimum = GetTransformedArgument<Number>(arguments, 1);
    const auto maximum = GetTransformedArgument<Number>(arguments, 2);
    return Number::Create(Of(value->Value(), minimum->Value(), maximum->Value()));
}

}  // namespace Ravelin::Interpreter
