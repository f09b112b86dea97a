/*
 * Builds the two errors for operands of unsuitable types and returns them without throwing, so the
 * caller writes the throw itself.
 */
#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

// The views are copied into std::string because the chain of + needs string operands; the returned
// error does not refer to the caller's buffers.
InterpreterError Operator::TypePairError(std::string_view requirement, std::string_view left, std::string_view right) {
    return InterpreterError(ErrorKind::INVALID_OPERATION, std::string(requirement) + " Argument types are " +
                                                              std::string(left) + " " + std::string(right) + ".");
}

InterpreterError Operator::CastError(std::string_view value, std::string_view typeName, std::string_view token) {
    return InterpreterError(ErrorKind::INVALID_CAST, std::string(value) + " construct is not of type " +
                                                         std::string(typeName) + " and cannot be used with the " +
                                                         std::string(token) + " operator");
}

}  // namespace Ravelin::Interpreter
