/*
 * Rounds one Number down in single precision.
 */
#include "interpreter/Floor.h"

#include <cmath>

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

LiteralPtr Floor::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    // Narrowing comes before rounding, so 2.99999999 becomes 3.0 and the result is 3, not 2.
    const float value = static_cast<float>(GetTransformedArgument<Number>(arguments, 0)->ToDouble());
    return Number::FromFloat(std::floor(value));
}

}  // namespace Ravelin::Interpreter
