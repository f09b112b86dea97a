/*
 * Finds the largest Number in a single array argument.
 */
#include "interpreter/Max.h"

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

LiteralPtr Max::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    std::vector<engine::Decimal> values = GetTransformedArgumentDecimalArray(arguments, 0);
    // Must precede `front()`, which is undefined on an empty vector.
    if (values.empty()) throw InterpreterError(ErrorKind::INVALID_OPERATION, "Sequence contains no elements");
    // Starting from an element rather than zero keeps all-negative input right: -5 and -2 give -2.
    engine::Decimal largest = values.front();
    for (const engine::Decimal& value : values) {
        if (value > largest) largest = value;
    }
    return Number::Create(largest);
}

}  // namespace Ravelin::Interpreter
