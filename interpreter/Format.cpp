/*
 * Turns an evaluated value into Text, choosing the formatter by the value's kind. Execute
 * evaluates the value, then the pattern if given, and hands both to the matching static helper,
 * where a null pattern selects the default format.
 */
#include "interpreter/Format.h"

#include "interpreter/DateTime.h"
#include "interpreter/Number.h"
#include "interpreter/PlatformErrors.h"
#include "interpreter/Text.h"

namespace Ravelin::Interpreter {

std::string Format::OfNumber(const engine::Decimal& value, const std::string* format) {
    return WithPlatformErrors([&] { return format ? value.ToString(*format) : value.ToString(); });
}

std::string Format::OfDate(const engine::DateTime& date, const std::string* format) {
    return WithPlatformErrors([&] { return format ? date.ToString(*format) : date.ToString(); });
}

LiteralPtr Format::Execute(const Arguments& arguments) const {
    EnsureArgumentCountIsBetween(arguments, 1, 2);
    // No type is required yet because two are accepted. A bad pattern is therefore reported before
    // an unsupported value.
    LiteralPtr value = GetArgument(arguments, 0)->Transform();
    std::shared_ptr<Text> format;
    if (arguments.size() == 2) format = GetTransformedArgument<Text>(arguments, 1);
    // Points at the string held through `format`, which must stay in scope until formatting ends.
    const std::string* pattern = format ? &format->Value() : nullptr;
    if (auto number = LiteralAs<Number>(value)) return Text::Create(OfNumber(number->Value(), pattern));
    if (auto date = LiteralAs<DateTime>(value)) return Text::Create(OfDate(date->Value(), pattern));
    throw InterpreterError(ErrorKind::NOT_IMPLEMENTED, std::string(value->TypeName()));
}

}  // namespace Ravelin::Interpreter
