/*
 * Translates between host values held in std::any and Number literals. Callers can ask the two
 * CanConvert methods first, but the conversions do not call them.
 */
#include "interpreter/NumberTypeConverter.h"

#include <algorithm>
#include <cstdint>

#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

const std::vector<std::type_index>& NumberTypeConverter::SupportedTypes() {
    static const std::vector<std::type_index> supportedTypes = {
        typeid(int32_t), typeid(double), typeid(engine::Decimal), typeid(Literal)};
    return supportedTypes;
}

bool NumberTypeConverter::CanConvertFrom(const std::type_info& sourceType) const { return sourceType == typeid(Number); }

bool NumberTypeConverter::CanConvertTo(const std::type_info& destinationType) const {
    const auto& types = SupportedTypes();
    return std::find(types.begin(), types.end(), std::type_index(destinationType)) != types.end();
}

std::any NumberTypeConverter::ConvertFrom(const std::any& value) const {
    // Results are stored as LiteralPtr, not as a pointer to Number, because any_cast matches the
    // stored type exactly.
    if (!value.has_value()) return LiteralPtr(Number::Create(engine::Decimal()));
    // Only an exact engine::Decimal matches; a host int or double is rejected, not widened.
    const auto* host = std::any_cast<engine::Decimal>(&value);
    if (host == nullptr) FailCast();
    return LiteralPtr(Number::Create(*host));
}

std::any NumberTypeConverter::ConvertTo(const std::any& value, const std::type_info& destinationType) const {
    auto number = LiteralAs<Number>(LiteralIn(value));
    // Both branches of each conditional have the requested type, so the any holds that type even
    // for the zero fallback.
    if (destinationType == typeid(int32_t)) return number ? number->ToInt32() : int32_t{0};
    if (destinationType == typeid(engine::Decimal)) return number ? number->Value() : engine::Decimal();
    return number ? number->ToDouble() : 0.0;
}

}  // namespace Ravelin::Interpreter
