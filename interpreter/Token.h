#pragma once

#include <string>
#include <string_view>

#include "interpreter/TokenType.h"

namespace Ravelin::Interpreter {

/// One token of a formula: its text without delimiters and its type.
class Token {
public:
    /// An empty token of type `Other`; also the end marker of a token cursor.
    Token() = default;
    /// A token with the text `value` and the type `type`.
    Token(std::string value, TokenType type);
    /// A token of the single character `value`.
    Token(char value, TokenType type);
    /// A token with the text `value`; a null pointer is rejected with an argument-null error.
    Token(const char* value, TokenType type);

    /// The token's text, without quote or date delimiters.
    const std::string& Value() const noexcept { return value; }
    /// The token's type.
    TokenType Type() const noexcept { return type; }
    /// The token's text.
    const std::string& ToString() const noexcept { return value; }

    /// Compares a token's text with `text`, ignoring case (invariant culture); two nulls are
    /// equal and one null is unequal to anything.
    static bool AreEqual(const Token* token, const char* text);
    /// True when `text` equals the token's text ignoring case; false when `text` is null.
    bool Equals(const char* text) const { return AreEqual(this, text); }

    /// Case-insensitive comparison of the token's text with `text`.
    friend bool operator==(const Token& token, std::string_view text);
    /// Exact identity of text and type (used to detect the end marker).
    friend bool operator==(const Token& a, const Token& b) noexcept {
        return a.type == b.type && a.value == b.value;
    }

private:
    std::string value;
    TokenType type = TokenType::Other;
};

/// True when `a` and `b` are equal ignoring the case of A to Z (the invariant culture's rule for
/// the names of this language, which are plain ASCII).
bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;

}  // namespace Ravelin::Interpreter
