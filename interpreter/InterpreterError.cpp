/*
 * Gives the interpreter's failures their printable kind names and builds the error for a result of
 * the wrong type. The message lives in the std::runtime_error base, and the kind is stored beside
 * it.
 */
#include "interpreter/InterpreterError.h"

namespace Ravelin::Interpreter {

std::string_view ErrorKindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::INVALID_OPERATION: return "invalidoperation";
        case ErrorKind::ARGUMENT: return "argument";
        case ErrorKind::ARGUMENT_NULL: return "argumentnull";
        case ErrorKind::INVALID_CAST: return "invalidcast";
        case ErrorKind::DIVIDE_BY_ZERO: return "dividebyzero";
        case ErrorKind::FORMAT: return "format";
        case ErrorKind::OVERFLOW: return "overflow";
        case ErrorKind::OUT_OF_RANGE: return "outofrange";
        case ErrorKind::NOT_IMPLEMENTED: return "notimplemented";
    }
    // Reached only by a value that matches no enumerator. Without a default label, compilers can
    // warn when a new kind lacks a case.
    return "invalidoperation";
}

InterpreterError::InterpreterError(ErrorKind kind, const std::string& message)
    : std::runtime_error(message), kind(kind) {}

// Returns the error instead of throwing it, so the caller must throw.
InterpreterError ReturnTypeError(std::string_view source, std::string_view actual, std::string_view wanted) {
    return InterpreterError(ErrorKind::INVALID_CAST, "Return value from '" + std::string(source) + "' is of type " +
                                                         std::string(actual) + ", not of type " + std::string(wanted));
}

}  // namespace Ravelin::Interpreter
