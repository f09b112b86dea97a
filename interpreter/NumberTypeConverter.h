#pragma once

#include <typeindex>
#include <vector>

#include "interpreter/TypeConverter.h"

namespace Ravelin::Interpreter {

/// Converts between host numbers and `Number` literals.
class NumberTypeConverter final : public TypeConverter {
public:
    /// True for `Number`.
    bool CanConvertFrom(const std::type_info& sourceType) const override;
    /// True for the supported types: int32_t, double, engine::Decimal and `Literal`.
    bool CanConvertTo(const std::type_info& destinationType) const override;
    /// A host `engine::Decimal` to a `Number` (`LiteralPtr`); a missing value gives zero, any
    /// other value is a cast error.
    std::any ConvertFrom(const std::any& value) const override;
    /// A `Number` to int32_t (truncated toward zero; overflow error outside the range),
    /// engine::Decimal, or a double for any other type. A missing value or another literal gives
    /// zero of the requested type.
    std::any ConvertTo(const std::any& value, const std::type_info& destinationType) const override;

private:
    static const std::vector<std::type_index>& SupportedTypes();
};

}  // namespace Ravelin::Interpreter
