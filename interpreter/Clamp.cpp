/*
 * Evaluates value, minimum and maximum in that order, narrows them to float and returns the value
 * held between the limits.
 */
#include "interpreter/Clamp.h"

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

LiteralPtr Clamp::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 3);
    const float value = static_cast<float>(GetTransformedArgument<Number>(arguments, 0)->ToDouble());
    const float minimum = static_cast<float>(GetTransformedArgument<Number>(arguments, 1)->ToDouble());
    const float maximum = static_cast<float>(GetTransformedArgument<Number>(arguments, 2)->ToDouble());
    float result = value;
    // The minimum is tested first, which matters when the limits are crossed: with minimum 10 and
    // maximum 1, 5 gives 10 and 20 gives 1.
    if (value < minimum) result = minimum;
    else if (value > maximum) result = maximum;
    return Number::FromFloat(result);
}

}  // namespace Ravelin::Interpreter
