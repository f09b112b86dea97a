/*
 * Builds tokens from strings, single characters or C strings, and compares their text without
 * regard to ASCII case. AreEqual settles null pointers first, then shares EqualsIgnoreCase with
 * the string_view operator.
 */
#include "interpreter/Token.h"

#include <cstring>
#include <utility>

#include "interpreter/InterpreterError.h"

namespace Ravelin::Interpreter {

namespace {

// Changes A to Z only, so bytes of multi-byte UTF-8 characters must match exactly.
char ToLowerAscii(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
    }
    return true;
}

Token::Token(std::string value, TokenType type) : value(std::move(value)), type(type) {}

Token::Token(char value, TokenType type) : value(1, value), type(type) {}

// The text is assigned in the body, after the null check, because building a std::string from a
// null pointer is undefined.
Token::Token(const char* value, TokenType type) : type(type) {
    if (value == nullptr) throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'value')");
    this->value = value;
}

bool Token::AreEqual(const Token* token, const char* text) {
    if (token == nullptr && text == nullptr) return true;
    if (token == nullptr || text == nullptr) return false;
    return EqualsIgnoreCase(token->value, std::string_view(text, std::strlen(text)));
}

bool operator==(const Token& token, std::string_view text) {
    return EqualsIgnoreCase(token.value, text);
}

}  // namespace Ravelin::Interpreter
