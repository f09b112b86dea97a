/*
 * Holds the two operands and the operator of one tree node and evaluates it by handing the
 * operands, still unevaluated, to the operator. The setters refuse null, so a part once set cannot
 * be cleared through them.
 */
#include "interpreter/Operation.h"

#include <utility>

#include "interpreter/InterpreterError.h"

namespace Ravelin::Interpreter {

namespace {

[[noreturn]] void ThrowNull(const char* parameter) {
    throw InterpreterError(ErrorKind::ARGUMENT_NULL, std::string("Value cannot be null. (Parameter '") + parameter + "')");
}

}  // namespace

// Going through the setters applies their null checks, in the order left, operator, right.
Operation::Operation(ConstructPtr leftValue, std::shared_ptr<const Operator> op, ConstructPtr rightValue) {
    SetLeftValue(std::move(leftValue));
    SetOperator(std::move(op));
    SetRightValue(std::move(rightValue));
}

void Operation::SetLeftValue(ConstructPtr value) {
    if (!value) ThrowNull("LeftValue");
    leftValue = std::move(value);
}

void Operation::SetOperator(std::shared_ptr<const Operator> value) {
    if (!value) ThrowNull("Operator");
    op = std::move(value);
}

void Operation::SetRightValue(ConstructPtr value) {
    if (!value) ThrowNull("RightValue");
    rightValue = std::move(value);
}

void Operation::SetPrecedence(int value) {
    // Zero is a valid weight. Rejecting negatives keeps a set weight distinct from
    // PrecedenceUndefined, which is -1.
    if (value < 0) throw InterpreterError(ErrorKind::ARGUMENT, std::to_string(value));
    precedence = value;
}

LiteralPtr Operation::Transform() {
    // A default-constructed operation may still lack parts, and they are needed before the call
    // below.
    if (!op || !leftValue || !rightValue) {
        throw InterpreterError(ErrorKind::INVALID_OPERATION, "Operation is incomplete");
    }
    return op->Execute(leftValue, rightValue);
}

// Works on incomplete operations too: an empty one prints as two blanks.
std::string Operation::ToString() const {
    return (leftValue ? leftValue->ToString() : std::string()) + " " + (op ? op->ToString() : std::string()) + " " +
           (rightValue ? rightValue->ToString() : std::string());
}

}  // namespace Ravelin::Interpreter
