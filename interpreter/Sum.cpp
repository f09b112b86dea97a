/*
 * Adds up the decimals taken from one array argument and returns the total as a Number, doing the
 * addition and the wrapping inside WithPlatformErrors.
 */
#include "interpreter/Sum.h"

#include "interpreter/Number.h"
#include "interpreter/PlatformErrors.h"

namespace Ravelin::Interpreter {

LiteralPtr Sum::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    std::vector<engine::Decimal> values = GetTransformedArgumentDecimalArray(arguments, 0);
    return WithPlatformErrors([&] {
        engine::Decimal sum;
        for (const engine::Decimal& value : values) sum += value;
        return Number::Create(sum);
    });
}

}  // namespace Ravelin::Interpreter
