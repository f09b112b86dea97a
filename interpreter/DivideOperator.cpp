#include "interpreter/DivideOperator.h"

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

LiteralPtr DivideOperator::Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const {
    auto right = GetTransformedConstruct<Number>(argument2);
    // The divisor goes first so that a zero is reported with the formula text that produced it.
    if (right->Value().IsZero()) throw InterpreterError(ErrorKind::DIVIDE_BY_ZERO, argument2->ToString());
    auto left = GetTransformedConstruct<Number>(argument1);
    return *left / *right;
}

}  // namespace Ravelin::Interpreter
