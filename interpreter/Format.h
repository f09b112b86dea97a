#pragma once

#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/Decimal.h"
#include "interpreter/Function.h"

namespace Ravelin::Interpreter {

/// The function "Format": one or two: a Number or DateTime and optionally a Text format string (current culture); gives a Text. Other values fail with a not-implemented error carrying their type name.
/// The argument count is checked before anything is evaluated.
class Format final : public Function {
public:
    /// "Format".
    std::string_view Name() const noexcept override { return "Format"; }
    LiteralPtr Execute(const Arguments& arguments) const override;
    /// `value` in the general format, or with `format` when there is one (current culture).
    static std::string OfNumber(const engine::Decimal& value, const std::string* format);
    /// `date` in the default date and time format, or with `format` when there is one.
    static std::string OfDate(const engine::DateTime& date, const std::string* format);
};

}  // namespace Ravelin::Interpreter
