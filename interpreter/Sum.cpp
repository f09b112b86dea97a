/*
 * Adds up the decimals of one array argument.
 */
#include "interpreter/Sum.h"

#include "interpreter/Number.h"
#include "interpreter/PlatformErrors.h"

namespace Ravelin::Interpreter {

engine::Decimal Sum::Of(std::span<const engine::Decimal> values) {
    return WithPlatformErrors([&] {
        engine::Decimal sum;
        // An empty span skips the loop and gives the starting 0; 1, 2 and 3 run through 1 and 3 to
        // 6.
        for (const engine::Decimal& value : values) sum += value;
        return sum;
    });
}

LiteralPtr Sum::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    return Number::Create(Of(GetTransformedArgumentDecimalArray(arguments, 0)));
}

}  // namespace Ravelin::Interpreter
