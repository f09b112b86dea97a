/*
 * Finds the smallest decimal of one array argument in a single linear scan, starting from the
 * first element.
 */
#include "interpreter/Min.h"

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

LiteralPtr Min::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIs(arguments, 1);
    std::vector<engine::Decimal> values = GetTransformedArgumentDecimalArray(arguments, 0);
    // An empty array has to be rejected here, because front() on an empty vector is undefined.
    if (values.empty()) throw InterpreterError(ErrorKind::INVALID_OPERATION, "Sequence contains no elements");
    engine::Decimal smallest = values.front();
    for (const engine::Decimal& value : values) {
        if (value < smallest) smallest = value;
    }
    return Number::Create(smallest);
}

}  // namespace Ravelin::Interpreter
