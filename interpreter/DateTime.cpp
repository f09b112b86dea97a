/*
 * Wraps one engine::DateTime as a formula literal and gives it text conversion, comparison and day
 * arithmetic. Operands are only read; results come back as shared literals. Calls that parse, take
 * a format string or add days go through WithPlatformErrors, while comparisons, the difference and
 * the plain ToString call the host type directly.
 */
#include "interpreter/DateTime.h"

#include "interpreter/Boolean.h"
#include "interpreter/Number.h"
#include "interpreter/PlatformErrors.h"

namespace Ravelin::Interpreter {

std::shared_ptr<DateTime> DateTime::Create(engine::DateTime value) { return std::make_shared<DateTime>(value); }

std::shared_ptr<DateTime> DateTime::Parse(std::string_view text) {
    return Create(WithPlatformErrors([&] { return engine::DateTime::Parse(text); }));
}

std::string DateTime::ToString() const { return value.ToString(); }

std::string DateTime::ToString(std::string_view format) const {
    return WithPlatformErrors([&] { return value.ToString(format); });
}

bool DateTime::Equals(const Literal& other) const {
    // A literal of another type gives null here, so it compares unequal instead of raising a cast
    // error.
    const auto* date = dynamic_cast<const DateTime*>(&other);
    return date != nullptr && date->value == value;
}

std::shared_ptr<Boolean> operator==(const DateTime& a, const DateTime& b) { return Boolean::Create(a.value == b.value); }
std::shared_ptr<Boolean> operator!=(const DateTime& a, const DateTime& b) { return Boolean::Create(a.value != b.value); }
std::shared_ptr<Boolean> operator<(const DateTime& a, const DateTime& b) { return Boolean::Create(a.value < b.value); }
std::shared_ptr<Boolean> operator<=(const DateTime& a, const DateTime& b) { return Boolean::Create(a.value <= b.value); }
std::shared_ptr<Boolean> operator>(const DateTime& a, const DateTime& b) { return Boolean::Create(a.value > b.value); }
std::shared_ptr<Boolean> operator>=(const DateTime& a, const DateTime& b) { return Boolean::Create(a.value >= b.value); }

std::shared_ptr<DateTime> operator+(const DateTime& date, const Number& days) {
    return DateTime::Create(WithPlatformErrors([&] { return date.value.AddDays(days.ToDouble()); }));
}

std::shared_ptr<DateTime> operator-(const DateTime& date, const Number& days) {
    // Negating the count lets AddDays move backwards: subtracting 1.5 days adds -1.5.
    return DateTime::Create(WithPlatformErrors([&] { return date.value.AddDays(-days.ToDouble()); }));
}

// The order of the operands sets the sign: a later `a` gives a positive number of days.
std::shared_ptr<Number> operator-(const DateTime& a, const DateTime& b) { return Number::FromDouble(a.value - b.value); }

}  // namespace Ravelin::Interpreter
