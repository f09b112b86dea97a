/*
 * Reads one array argument as decimals and returns their mean as a Number.
 */
#include "interpreter/Average.h"

#include "interpreter/Number.h"
#include "interpreter/PlatformErrors.h"

namespace Ravelin::Interpreter {

LiteralPtr Average::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    std::vector<engine::Decimal> values = GetTransformedArgumentDecimalArray(arguments, 0);
    // Tested before the division so that an empty array gives this interpreter error.
    if (values.empty()) throw InterpreterError(ErrorKind::DIVIDE_BY_ZERO, "Attempted to divide by zero.");
    // Both the sum and the division run inside the wrapper, so a decimal failure in either passes
    // through it.
    return WithPlatformErrors([&] {
        engine::Decimal sum;
        for (const engine::Decimal& value : values) sum += value;
        return Number::Create(sum / engine::Decimal(values.size()));
    });
}

}  // namespace Ravelin::Interpreter
