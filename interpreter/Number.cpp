/*
 * Wraps the platform decimal as a literal: operations unwrap the value, compute on it and put the
 * result in a new shared object. Conversion from floating point or text, narrowing to an integer,
 * custom formatting and arithmetic run inside WithPlatformErrors, so callers see InterpreterError
 * instead of a platform error. Comparisons run without that translation.
 */
#include "interpreter/Number.h"

#include "interpreter/Boolean.h"
#include "interpreter/PlatformErrors.h"

namespace Ravelin::Interpreter {

std::shared_ptr<Number> Number::Create(engine::Decimal value) { return std::make_shared<Number>(value); }

std::shared_ptr<Number> Number::FromInt32(int32_t value) { return Create(engine::Decimal(value)); }

std::shared_ptr<Number> Number::FromDouble(double value) {
    return Create(WithPlatformErrors([&] { return engine::Decimal::FromDouble(value); }));
}

std::shared_ptr<Number> Number::FromFloat(float value) {
    return Create(WithPlatformErrors([&] { return engine::Decimal::FromFloat(value); }));
}

std::shared_ptr<Number> Number::Parse(std::string_view text) {
    return Create(WithPlatformErrors([&] { return engine::Decimal::Parse(text); }));
}

// The fraction is dropped, not rounded: 2.9 gives 2 and -2.9 gives -2.
int32_t Number::ToInt32() const {
    return WithPlatformErrors([&] { return value.ToInt32(); });
}

std::string Number::ToString() const { return value.ToString(); }

std::string Number::ToString(std::string_view format) const {
    return WithPlatformErrors([&] { return value.ToString(format); });
}

bool Number::Equals(const Literal& other) const {
    // The pointer form of dynamic_cast gives null for another literal type, so such a pair is
    // unequal rather than an error.
    const auto* number = dynamic_cast<const Number*>(&other);
    return number != nullptr && number->value == value;
}

// The comparison operators return a shared pointer, so callers must dereference it; testing the
// pointer itself would only check for null, not the outcome.
std::shared_ptr<Boolean> operator==(const Number& a, const Number& b) { return Boolean::Create(a.value == b.value); }
std::shared_ptr<Boolean> operator!=(const Number& a, const Number& b) { return Boolean::Create(a.value != b.value); }
std::shared_ptr<Boolean> operator<(const Number& a, const Number& b) { return Boolean::Create(a.value < b.value); }
std::shared_ptr<Boolean> operator<=(const Number& a, const Number& b) { return Boolean::Create(a.value <= b.value); }
std::shared_ptr<Boolean> operator>(const Number& a, const Number& b) { return Boolean::Create(a.value > b.value); }
std::shared_ptr<Boolean> operator>=(const Number& a, const Number& b) { return Boolean::Create(a.value >= b.value); }

// The arithmetic sits in a lambda so that it runs inside the try block of WithPlatformErrors;
// passing an already computed result would let the platform error escape.
std::shared_ptr<Number> operator+(const Number& a, const Number& b) {
    return Number::Create(WithPlatformErrors([&] { return a.value + b.value; }));
}
std::shared_ptr<Number> operator-(const Number& a, const Number& b) {
    return Number::Create(WithPlatformErrors([&] { return a.value - b.value; }));
}
std::shared_ptr<Number> operator*(const Number& a, const Number& b) {
    return Number::Create(WithPlatformErrors([&] { return a.value * b.value; }));
}
std::shared_ptr<Number> operator/(const Number& a, const Number& b) {
    return Number::Create(WithPlatformErrors([&] { return a.value / b.value; }));
}
std::shared_ptr<Number> operator%(const Number& a, const Number& b) {
    return Number::Create(WithPlatformErrors([&] { return a.value % b.value; }));
}

}  // namespace Ravelin::Interpreter
