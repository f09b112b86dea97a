#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "interpreter/Literal.h"

namespace Ravelin::Interpreter {

class Boolean;
class Number;

/// A date and time (100-nanosecond resolution, years 1 to 9999).
class DateTime final : public Literal {
public:
    /// Type name in messages.
    static constexpr std::string_view TYPE_NAME = "DateTime";
    /// The kind that names this class.
    static constexpr ConstructKind KIND = ConstructKind::DATE_TIME;

    /// The instant `value`.
    explicit DateTime(engine::DateTime value) noexcept : Literal(ConstructKind::DATE_TIME), value(value) {}
    /// A new shared `DateTime` of `value`.
    static std::shared_ptr<DateTime> Create(engine::DateTime value);
    /// Parses `text` with the platform's date parser under the current culture; a format error
    /// for text that is not a date.
    static std::shared_ptr<DateTime> Parse(std::string_view text);

    /// The host date.
    const engine::DateTime& Value() const noexcept { return value; }

    std::string_view TypeName() const noexcept override { return TYPE_NAME; }
    /// The current culture's general date and time format.
    std::string ToString() const override;
    /// Formatted with a date format string under the current culture; a format error for an
    /// invalid format string.
    std::string ToString(std::string_view format) const;
    bool Equals(const Literal& other) const override;

    /// Same instant, to the 100 ns.
    friend std::shared_ptr<Boolean> operator==(const DateTime& a, const DateTime& b);
    friend std::shared_ptr<Boolean> operator!=(const DateTime& a, const DateTime& b);
    friend std::shared_ptr<Boolean> operator<(const DateTime& a, const DateTime& b);
    friend std::shared_ptr<Boolean> operator<=(const DateTime& a, const DateTime& b);
    friend std::shared_ptr<Boolean> operator>(const DateTime& a, const DateTime& b);
    friend std::shared_ptr<Boolean> operator>=(const DateTime& a, const DateTime& b);
    /// The date moved forward by `days` days (fractions allowed, rounded to the millisecond); an
    /// out-of-range error outside the years 1 to 9999.
    friend std::shared_ptr<DateTime> operator+(const DateTime& date, const Number& days);
    /// The date moved back by `days` days; errors as `+`.
    friend std::shared_ptr<DateTime> operator-(const DateTime& date, const Number& days);
    /// The difference in days, fractions included, rounded to 15 significant digits.
    friend std::shared_ptr<Number> operator-(const DateTime& a, const DateTime& b);

private:
    engine::DateTime value;
};

}  // namespace Ravelin::Interpreter
