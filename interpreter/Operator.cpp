/*
 * Builds the error for an unsupported operand pair but leaves throwing to the caller. Two Numbers
 * would end the message with "Argument types are Number Number."
 */
#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

InterpreterError Operator::TypePairError(std::string_view requirement, const Literal& left, const Literal& right) {
    return InterpreterError(ErrorKind::INVALID_OPERATION, std::string(requirement) + " Argument types are " +
                                                              std::string(left.TypeName()) + " " +
                                                              std::string(right.TypeName()) + ".");
}

}  // namespace Ravelin::Interpreter
