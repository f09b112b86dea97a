/*
 * Averages the decimals of one Array argument by summing them all and dividing once at the end, so
 * 1, 2 and 6 give 9 / 3 = 3.
 */
#include "interpreter/Average.h"

#include "interpreter/Number.h"
#include "interpreter/PlatformErrors.h"

namespace Ravelin::Interpreter {

engine::Decimal Average::Of(std::span<const engine::Decimal> values) {
    if (values.empty()) throw InterpreterError(ErrorKind::DIVIDE_BY_ZERO, "Attempted to divide by zero.");
    // The summation is wrapped too, since a running sum can leave the Decimal range before the
    // division.
    return WithPlatformErrors([&] {
        engine::Decimal sum;
        for (const engine::Decimal& value : values) sum += value;
        return sum / engine::Decimal(values.size());
    });
}

LiteralPtr Average::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    return Number::Create(Of(GetTransformedArgumentDecimalArray(arguments, 0)));
}

}  // namespace Ravelin::Interpreter
