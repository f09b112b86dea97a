#pragma once

#include <memory>
#include <string>

#include "interpreter/Literal.h"

namespace Ravelin::Interpreter {

/// A truth value.
class Boolean final : public Literal {
public:
    /// Type name in messages.
    static constexpr std::string_view TYPE_NAME = "Boolean";
    /// The kind that names this class.
    static constexpr ConstructKind KIND = ConstructKind::BOOLEAN;

    /// The truth value `value`.
    explicit Boolean(bool value) noexcept : Literal(ConstructKind::BOOLEAN), value(value) {}
    /// A new shared `Boolean` of `value`.
    static std::shared_ptr<Boolean> Create(bool value);

    /// The host truth value.
    bool Value() const noexcept { return value; }
    /// Usable directly as a condition.
    explicit operator bool() const noexcept { return value; }

    std::string_view TypeName() const noexcept override { return TYPE_NAME; }
    /// "True" or "False".
    std::string ToString() const override;
    bool Equals(const Literal& other) const override;

    /// Equality of the truth values.
    friend std::shared_ptr<Boolean> operator==(const Boolean& a, const Boolean& b);
    /// Negated equality.
    friend std::shared_ptr<Boolean> operator!=(const Boolean& a, const Boolean& b);
    /// Logical and of two evaluated values (short-circuiting belongs to the "AND" operator).
    friend std::shared_ptr<Boolean> operator&(const Boolean& a, const Boolean& b);
    /// Logical or of two evaluated values.
    friend std::shared_ptr<Boolean> operator|(const Boolean& a, const Boolean& b);
    /// Negation.
    friend std::shared_ptr<Boolean> operator!(const Boolean& a);

private:
    bool value;
};

}  // namespace Ravelin::Interpreter
