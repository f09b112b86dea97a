#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Decimal.h"
#include "interpreter/Literal.h"

namespace Ravelin::Interpreter {

class Boolean;

/// A decimal number (sign, 96-bit coefficient, scale 0..28). The scale belongs to the written
/// form (1.50 prints with two decimals) but not to the identity (1.50 equals 1.5).
///
/// Arithmetic follows the platform decimal: exact when the result fits, otherwise rounded half
/// to even; results beyond ±79228162514264337593543950335 raise an overflow error, a zero
/// divisor a divide-by-zero error.
class Number final : public Literal {
public:
    /// Type name in messages.
    static constexpr std::string_view TYPE_NAME = "Number";
    /// The kind that names this class.
    static constexpr ConstructKind KIND = ConstructKind::NUMBER;

    /// The number `value`.
    explicit Number(engine::Decimal value) noexcept : Literal(ConstructKind::NUMBER), value(value) {}
    /// A new shared `Number` of `value`.
    static std::shared_ptr<Number> Create(engine::Decimal value);
    /// A new shared `Number` of the 32-bit integer `value`, exactly.
    static std::shared_ptr<Number> FromInt32(int32_t value);
    /// `value` rounded to 15 significant digits. Not-a-number, infinities and magnitudes beyond
    /// the range raise an overflow error.
    static std::shared_ptr<Number> FromDouble(double value);
    /// `value` rounded to 7 significant digits (single precision); errors as `FromDouble`.
    static std::shared_ptr<Number> FromFloat(float value);
    /// Parses `text` under the current culture (white space around, a leading or trailing sign,
    /// the culture's decimal and group separators; no exponent). The written scale is kept.
    /// Raises a format error for text that does not match, an overflow error beyond the range.
    static std::shared_ptr<Number> Parse(std::string_view text);

    /// The decimal value.
    const engine::Decimal& Value() const noexcept { return value; }
    /// The nearest double.
    double ToDouble() const noexcept { return value.ToDouble(); }
    /// The value truncated toward zero; an overflow error outside the 32-bit range.
    int32_t ToInt32() const;

    std::string_view TypeName() const noexcept override { return TYPE_NAME; }
    /// The general format under the current culture ("2.50", "-7", "0.3333333333333333333333333333").
    std::string ToString() const override;
    /// Formatted with a numeric format string ("N2", "F0", "0.00", ...) under the current
    /// culture; a format error for a string that does not apply to decimals.
    std::string ToString(std::string_view format) const;
    bool Equals(const Literal& other) const override;

    friend std::shared_ptr<Boolean> operator==(const Number& a, const Number& b);
    friend std::shared_ptr<Boolean> operator!=(const Number& a, const Number& b);
    friend std::shared_ptr<Boolean> operator<(const Number& a, const Number& b);
    friend std::shared_ptr<Boolean> operator<=(const Number& a, const Number& b);
    friend std::shared_ptr<Boolean> operator>(const Number& a, const Number& b);
    friend std::shared_ptr<Boolean> operator>=(const Number& a, const Number& b);
    /// Sum; scale is the larger operand scale.
    friend std::shared_ptr<Number> operator+(const Number& a, const Number& b);
    /// Difference; scale is the larger operand scale.
    friend std::shared_ptr<Number> operator-(const Number& a, const Number& b);
    /// Product; scale is the sum of the operand scales (1.5 * 2.0 = 3.00).
    friend std::shared_ptr<Number> operator*(const Number& a, const Number& b);
    /// Quotient, exact when it terminates within the precision, otherwise rounded.
    friend std::shared_ptr<Number> operator/(const Number& a, const Number& b);
    /// Remainder of truncated division, with the sign of the dividend (-7 % 3 = -1).
    friend std::shared_ptr<Number> operator%(const Number& a, const Number& b);

private:
    // A variable may reuse the number it alone holds instead of allocating another; see
    // Variable::SetNumber.
    friend class Variable;
    void Reassign(engine::Decimal newValue) noexcept { value = newValue; }

    engine::Decimal value;
};

}  // namespace Ravelin::Interpreter
