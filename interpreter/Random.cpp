/*
 * Draws a number between two bounds, evaluating the minimum first. Both bounds are narrowed to
 * float before the draw, so digits beyond single precision are lost.
 */
#include "interpreter/Random.h"

#include "engine/core/Random.h"
#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

LiteralPtr Random::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 2);
    const float minimum = static_cast<float>(GetTransformedArgument<Number>(arguments, 0)->ToDouble());
    const float maximum = static_cast<float>(GetTransformedArgument<Number>(arguments, 1)->ToDouble());
    return Number::FromFloat(engine::Random::Range(minimum, maximum));
}

}  // namespace Ravelin::Interpreter
