#pragma once

#include "interpreter/TypeConverter.h"

namespace Ravelin::Interpreter {

/// Converts between host strings and `Text` literals.
class TextTypeConverter final : public TypeConverter {
public:
    /// True for `std::string`.
    bool CanConvertFrom(const std::type_info& sourceType) const override;
    /// True for `std::string` and `Literal`.
    bool CanConvertTo(const std::type_info& destinationType) const override;
    /// A host string to a `Text` (`LiteralPtr`); a missing or non-string value gives an empty
    /// `Text`.
    std::any ConvertFrom(const std::any& value) const override;
    /// A `Text` literal to a host string; a missing value or another literal gives "".
    std::any ConvertTo(const std::any& value, const std::type_info& destinationType) const override;
};

}  // namespace Ravelin::Interpreter
