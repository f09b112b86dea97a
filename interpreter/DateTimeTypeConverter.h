#pragma once

#include "interpreter/TypeConverter.h"

namespace Ravelin::Interpreter {

/// Converts between host dates (`engine::DateTime`) and `DateTime` literals.
class DateTimeTypeConverter final : public TypeConverter {
public:
    /// True for `engine::DateTime`.
    bool CanConvertFrom(const std::type_info& sourceType) const override;
    /// True for `DateTime` and `Literal`.
    bool CanConvertTo(const std::type_info& destinationType) const override;
    /// A host date to a `DateTime` literal (`LiteralPtr`); anything else is a cast error.
    std::any ConvertFrom(const std::any& value) const override;
    /// A `DateTime` literal to a host date; a missing value or another literal gives the zero
    /// date (0001-01-01 midnight).
    std::any ConvertTo(const std::any& value, const std::type_info& destinationType) const override;
};

}  // namespace Ravelin::Interpreter
