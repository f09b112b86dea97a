#pragma once

#include <any>
#include <typeinfo>

#include "interpreter/IConstruct.h"

namespace Ravelin::Interpreter {

/// Generic conversion between host values and literals, for hosts that convert values through
/// type descriptions. Host values travel in `std::any` (bool, std::string, int32_t, double,
/// engine::Decimal, engine::DateTime); literals travel as `LiteralPtr` (a `std::shared_ptr` of
/// the concrete literal class is accepted too). An empty `std::any` is a missing value.
class TypeConverter {
public:
    virtual ~TypeConverter() = default;

    /// True when `ConvertFrom` accepts values of `sourceType`.
    virtual bool CanConvertFrom(const std::type_info& sourceType) const = 0;
    /// True when `ConvertTo` can produce `destinationType`.
    virtual bool CanConvertTo(const std::type_info& destinationType) const = 0;
    /// Converts `value` from the converter's source form.
    virtual std::any ConvertFrom(const std::any& value) const = 0;
    /// Converts `value` to `destinationType`.
    virtual std::any ConvertTo(const std::any& value, const std::type_info& destinationType) const = 0;

protected:
    /// The literal held by `value`, or null when it holds none.
    static LiteralPtr LiteralIn(const std::any& value);
    /// The invalid-cast error for a missing or wrongly typed host value.
    [[noreturn]] static void FailCast();
};

}  // namespace Ravelin::Interpreter
