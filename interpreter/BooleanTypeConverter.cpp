/*
 * Carries truth values between host bool and Boolean literals inside std::any: ConvertFrom unwraps
 * a literal, ConvertTo makes one.
 */
#include "interpreter/BooleanTypeConverter.h"

#include "interpreter/Boolean.h"

namespace Ravelin::Interpreter {

bool BooleanTypeConverter::CanConvertFrom(const std::type_info& sourceType) const { return sourceType == typeid(bool); }

bool BooleanTypeConverter::CanConvertTo(const std::type_info& destinationType) const {
    return destinationType == typeid(Boolean) || destinationType == typeid(Literal);
}

std::any BooleanTypeConverter::ConvertFrom(const std::any& value) const {
    auto boolean = LiteralAs<Boolean>(LiteralIn(value));
    return boolean ? boolean->Value() : false;
}

std::any BooleanTypeConverter::ConvertTo(const std::any& value, const std::type_info&) const {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, which leaves
    // the error to FailCast.
    const bool* host = std::any_cast<bool>(&value);
    if (host == nullptr) FailCast();
    // any_cast matches the exact stored type, so the result is stored as LiteralPtr for callers to
    // read it back as one.
    return LiteralPtr(Boolean::Create(*host));
}

}  // namespace Ravelin::Interpreter
