/*
 * Rounds one evaluated Number down, passing it through a float on the way from Decimal to Decimal.
 */
#include "interpreter/Floor.h"

#include <cmath>

#include "interpreter/Number.h"
#include "interpreter/PlatformErrors.h"

namespace Ravelin::Interpreter {

engine::Decimal Floor::Of(const engine::Decimal& value) {
    // Narrowing comes before the floor, so 2.99999999 becomes 3.0f here and yields 3, not 2.
    const float single = static_cast<float>(value.ToDouble());
    return WithPlatformErrors([&] { return engine::Decimal::FromFloat(std::floor(single)); });
}

LiteralPtr Floor::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    return Number::Create(Of(GetTransformedArgument<Number>(arguments, 0)->Value()));
}

}  // namespace Ravelin::Interpreter
