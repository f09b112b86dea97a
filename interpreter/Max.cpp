/*
 * Evaluates one array argument into decimals and scans them once for the largest.
 */
#include "interpreter/Max.h"

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

engine::Decimal Max::Of(std::span<const engine::Decimal> values) {
    if (values.empty()) throw InterpreterError(ErrorKind::INVALID_OPERATION, "Sequence contains no elements");
    engine::Decimal largest = values.front();
    for (const engine::Decimal& value : values) {
        // The strict comparison keeps the earlier of equal values, so 1.50 followed by 1.5 stays
        // 1.50.
        if (value > largest) largest = value;
    }
    return largest;
}

LiteralPtr Max::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    return Number::Create(Of(GetTransformedArgumentDecimalArray(arguments, 0)));
}

}  // namespace Ravelin::Interpreter
