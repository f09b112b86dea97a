#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Ravelin::Interpreter {

/// What kind of failure ended a parse or an evaluation.
enum class ErrorKind {
    INVALID_OPERATION,  ///< malformed formula, unset variable, operands of an unsupported pairing
    ARGUMENT,           ///< bad argument to a function or a generator (missing argument, wrong count)
    ARGUMENT_NULL,      ///< a required value is missing (empty source text, empty variable name)
    INVALID_CAST,       ///< a value of the wrong type (result, operand or function argument)
    DIVIDE_BY_ZERO,     ///< division or remainder by zero
    FORMAT,             ///< a number, date or format string that does not parse
    OVERFLOW,           ///< a number outside the range of its type
    OUT_OF_RANGE,       ///< a date outside the years 1 to 9999
    NOT_IMPLEMENTED,    ///< a construct the language does not support at that place
};

/// The kind as one lower-case word without separators: "invalidoperation", "argument",
/// "argumentnull", "invalidcast", "dividebyzero", "format", "overflow", "outofrange",
/// "notimplemented". Used by tools that print errors.
std::string_view ErrorKindName(ErrorKind kind);

/// The only error the interpreter raises. Every failure of parsing or evaluation is one of these;
/// it ends that parse or evaluation and leaves the expression usable for the next execution.
class InterpreterError : public std::runtime_error {
public:
    /// An error of `kind` whose `what()` is `message`.
    InterpreterError(ErrorKind kind, const std::string& message);

    /// The kind given at construction.
    ErrorKind Kind() const noexcept { return kind; }

private:
    ErrorKind kind;
};

/// The invalid-cast error of a formula whose result has another type than the one asked for:
/// "Return value from '{source}' is of type {actual}, not of type {wanted}".
InterpreterError ReturnTypeError(std::string_view source, std::string_view actual, std::string_view wanted);

}  // namespace Ravelin::Interpreter
