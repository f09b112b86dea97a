/*
 * Evaluates one array argument into decimals and scans them once for the smallest.
 */
#include "interpreter/Min.h"

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

engine::Decimal Min::Of(std::span<const engine::Decimal> values) {
    // This must precede front(), which is undefined on an empty span; an empty array argument ends
    // here.
    if (values.empty()) throw InterpreterError(ErrorKind::INVALID_OPERATION, "Sequence contains no elements");
    engine::Decimal smallest = values.front();
    for (const engine::Decimal& value : values) {
        if (value < smallest) smallest = value;
    }
    return smallest;
}

LiteralPtr Min::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    return Number::Create(Of(GetTransformedArgumentDecimalArray(arguments, 0)));
}

}  // namespace Ravelin::Interpreter
