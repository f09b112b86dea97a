/*
 * Unpacks literals from std::any for the converters and raises their shared cast error. LiteralIn
 * tries the base pointer type first, then each concrete class, and returns null if none matches.
 */
#include "interpreter/TypeConverter.h"

#include "interpreter/Array.h"
#include "interpreter/Boolean.h"
#include "interpreter/DateTime.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Number.h"
#include "interpreter/Text.h"

namespace Ravelin::Interpreter {

namespace {

template <typename T>
bool Extract(const std::any& value, LiteralPtr& literal) {
    // any_cast does not convert a derived shared_ptr to its base, so each pointer type needs its
    // own attempt.
    if (const auto* typed = std::any_cast<std::shared_ptr<T>>(&value)) {
        literal = *typed;
        return true;
    }
    return false;
}

}  // namespace

LiteralPtr TypeConverter::LiteralIn(const std::any& value) {
    LiteralPtr literal;
    // Stops at the first match; a new literal class must be added to this chain to be recognised.
    Extract<Literal>(value, literal) || Extract<Number>(value, literal) || Extract<Boolean>(value, literal) ||
        Extract<Text>(value, literal) || Extract<DateTime>(value, literal) || Extract<Array>(value, literal);
    return literal;
}

void TypeConverter::FailCast() { throw InterpreterError(ErrorKind::INVALID_CAST, "Specified cast is not valid."); }

}  // namespace Ravelin::Interpreter
