/*
 * Moves dates between std::any values of the host type and shared DateTime literals.
 */
#include "interpreter/DateTimeTypeConverter.h"

#include "interpreter/DateTime.h"

namespace Ravelin::Interpreter {

bool DateTimeTypeConverter::CanConvertFrom(const std::type_info& sourceType) const {
    return sourceType == typeid(engine::DateTime);
}

bool DateTimeTypeConverter::CanConvertTo(const std::type_info& destinationType) const {
    return destinationType == typeid(DateTime) || destinationType == typeid(Literal);
}

std::any DateTimeTypeConverter::ConvertFrom(const std::any& value) const {
    const auto* host = std::any_cast<engine::DateTime>(&value);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing.
    if (host == nullptr) FailCast();
    return LiteralPtr(DateTime::Create(*host));
}

std::any DateTimeTypeConverter::ConvertTo(const std::any& value, const std::type_info&) const {
    auto date = LiteralAs<DateTime>(LiteralIn(value));
    // Both branches are engine::DateTime, so the result holds a host date in either case.
    return date ? date->Value() : engine::DateTime();
}

}  // namespace Ravelin::Interpreter
