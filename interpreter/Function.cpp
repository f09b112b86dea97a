/*
 * Holds the argument checks and error texts that the built-in functions share. A function's
 * Execute first calls one of the count checks, then fetches arguments through GetArgument,
 * directly or by way of the header's templates, which evaluate and cast them. The checks throw by
 * themselves, while the cast and array errors are only built here and thrown by those templates.
 */
#include "interpreter/Function.h"

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

// `expectation` brings its own trailing space because `n` is appended directly: "at least " and 2
// give "at least 2".
std::string Function::CountMessage(std::string_view name, std::size_t supplied, std::string_view expectation,
                                   std::size_t n) {
    return std::string(name) + " has been supplied " + std::to_string(supplied) + " arguments, but expects " +
           std::string(expectation) + std::to_string(n) + " arguments";
}

void Function::EnsureArgumentCountIs(const Arguments& arguments, std::size_t n) const {
    if (arguments.size() != n) throw InterpreterError(ErrorKind::ARGUMENT, CountMessage(Name(), arguments.size(), "", n));
}

void Function::EnsureArgumentCountIsAtLeast(const Arguments& arguments, std::size_t n) const {
    if (arguments.size() < n) {
        throw InterpreterError(ErrorKind::ARGUMENT, CountMessage(Name(), arguments.size(), "at least ", n));
    }
}

void Function::EnsureArgumentCountIsBetween(const Arguments& arguments, std::size_t min, std::size_t max) const {
    // With bounds 1 and 2, no arguments reports "at least 1" and three report "at most 2".
    EnsureArgumentCountIsAtLeast(arguments, min);
    if (arguments.size() > max) {
        throw InterpreterError(ErrorKind::ARGUMENT, CountMessage(Name(), arguments.size(), "at most ", max));
    }
}

// A null entry counts as missing, just like an index past the end. The result refers into
// `arguments`, so it is valid only while that vector is unchanged.
const ConstructPtr& Function::GetArgument(const Arguments& arguments, std::size_t index) const {
    if (index >= arguments.size() || !arguments[index]) {
        throw InterpreterError(ErrorKind::ARGUMENT,
                               "Function " + std::string(Name()) + " is missing argument " + std::to_string(index + 1) + ".");
    }
    return arguments[index];
}

std::vector<engine::Decimal> Function::GetTransformedArgumentDecimalArray(const Arguments& arguments,
                                                                          std::size_t index) const {
    std::vector<engine::Decimal> values;
    // The whole array is evaluated and checked before the first value is copied. An empty array
    // gives an empty vector, which Max::Of and Min::Of reject.
    for (const auto& number : GetTransformedArgumentArray<Number>(arguments, index)) values.push_back(number->Value());
    return values;
}

InterpreterError Function::CastError(std::string_view name, std::string_view value, std::size_t index,
                                     std::string_view typeName) {
    return InterpreterError(ErrorKind::INVALID_CAST, "Argument " + std::to_string(index + 1) + ": " + std::string(value) +
                                                         " is not of type " + std::string(typeName) +
                                                         " and cannot be used with the " + std::string(name) +
                                                         " function");
}

// `index` is the position of the array argument in the call, not of the offending item inside it.
InterpreterError Function::ArrayContentError(std::string_view name, std::string_view argument, std::size_t index,
                                             std::string_view typeName) {
    return InterpreterError(ErrorKind::INVALID_CAST, std::string(argument) + " argument " + std::to_string(index + 1) +
                                                         " does not contain only " + std::string(typeName) +
                                                         " values and cannot be used with the " + std::string(name) +
                                                         " function");
}

}  // namespace Ravelin::Interpreter
