/*
 * Computes the sine in single precision: the float argument selects the float overload of
 * std::sin, whose result suits FromFloat.
 */
#include "interpreter/Sin.h"

#include <cmath>

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

LiteralPtr Sin::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    const float radians = static_cast<float>(GetTransformedArgument<Number>(arguments, 0)->ToDouble());
    return Number::FromFloat(std::sin(radians));
}

}  // namespace Ravelin::Interpreter
