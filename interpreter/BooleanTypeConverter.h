#pragma once

#include "interpreter/TypeConverter.h"

namespace Ravelin::Interpreter {

/// Converts between host booleans and `Boolean` literals.
class BooleanTypeConverter final : public TypeConverter {
public:
    /// True for a host `bool`.
    bool CanConvertFrom(const std::type_info& sourceType) const override;
    /// True for `Boolean` and `Literal`.
    bool CanConvertTo(const std::type_info& destinationType) const override;
    /// A `Boolean` literal to a host `bool`; a missing value or another literal gives false.
    std::any ConvertFrom(const std::any& value) const override;
    /// A host `bool` to a `Boolean` literal (`LiteralPtr`); anything else is a cast error.
    std::any ConvertTo(const std::any& value, const std::type_info& destinationType) const override;
};

}  // namespace Ravelin::Interpreter
