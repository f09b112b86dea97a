#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "interpreter/Literal.h"

namespace Ravelin::Interpreter {

class Boolean;

/// A text value (UTF-8).
class Text final : public Literal {
public:
    /// Type name in messages.
    static constexpr std::string_view TYPE_NAME = "Text";
    /// The kind that names this class.
    static constexpr ConstructKind KIND = ConstructKind::TEXT;

    /// The text `value`.
    explicit Text(std::string value) noexcept : Literal(ConstructKind::TEXT), value(std::move(value)) {}
    /// A new shared `Text` of `value`.
    static std::shared_ptr<Text> Create(std::string value);

    /// The host string.
    const std::string& Value() const noexcept { return value; }
    /// Number of 16-bit characters (UTF-16 code units) of the text; a byte that is not part of
    /// a valid UTF-8 sequence counts as one character.
    std::size_t Length() const noexcept;

    std::string_view TypeName() const noexcept override { return TYPE_NAME; }
    /// The text itself.
    std::string ToString() const override { return value; }
    bool Equals(const Literal& other) const override;

    /// Ordinal equality: the UTF-8 bytes compare, under every culture. Case counts, and texts
    /// that look alike but are encoded differently differ: a precomposed 'é' (U+00E9) is not
    /// 'e' followed by a combining acute (U+0065 U+0301). There is no normalisation or
    /// collation, so a rule gives the same answer on every device whatever its locale data.
    friend std::shared_ptr<Boolean> operator==(const Text& a, const Text& b);
    /// Negated equality.
    friend std::shared_ptr<Boolean> operator!=(const Text& a, const Text& b);
    /// Concatenation.
    friend std::shared_ptr<Text> operator+(const Text& a, const Text& b);

private:
    std::string value;
};

}  // namespace Ravelin::Interpreter
