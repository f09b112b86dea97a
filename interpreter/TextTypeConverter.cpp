/*
 * Moves strings between std::any and Text literals. Input of another type yields empty text in
 * either direction instead of an error.
 */
#include "interpreter/TextTypeConverter.h"

#include <string>

#include "interpreter/Text.h"

namespace Ravelin::Interpreter {

bool TextTypeConverter::CanConvertFrom(const std::type_info& sourceType) const {
    return sourceType == typeid(std::string);
}

bool TextTypeConverter::CanConvertTo(const std::type_info& destinationType) const {
    return destinationType == typeid(std::string) || destinationType == typeid(Literal);
}

std::any TextTypeConverter::ConvertFrom(const std::any& value) const {
    // The pointer form of any_cast returns null on a type mismatch, where the reference form would
    // throw.
    const auto* host = std::any_cast<std::string>(&value);
    // Wrapped as LiteralPtr because any_cast later matches the exact stored type.
    return LiteralPtr(Text::Create(host != nullptr ? *host : std::string()));
}

std::any TextTypeConverter::ConvertTo(const std::any& value, const std::type_info&) const {
    auto text = LiteralAs<Text>(LiteralIn(value));
    return text ? text->Value() : std::string();
}

}  // namespace Ravelin::Interpreter
