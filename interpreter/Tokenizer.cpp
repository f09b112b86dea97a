/*
 * Splits a formula into tokens with a single loop over its characters. Each character is given a
 * type and at most one character of contribution; a change of type closes the token being built
 * and starts the next. The flags for open text and date literals carry over between characters and
 * take precedence over the ordinary character classes.
 */
#include "interpreter/Tokenizer.h"

#include <string>
#include <utility>

#include "interpreter/PeekableEnumerator.h"

namespace Ravelin::Interpreter {

namespace {

bool IsWhitespace(char c) { return c == ' ' || c == '\t'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }
bool IsIdentifierStart(char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberCharacter(char c) { return c == '.' || IsDigit(c); }

class TokenBuilder {
public:
    void Append(char c) { text.push_back(c); }
    TokenType Type() const { return type; }

    /// Emits the current token (a text token even when empty, any other only when non-empty)
    /// and starts a new one from `contribution`.
    void Close(std::vector<Token>& tokens, const std::string& contribution, TokenType nextType) {
        // Text is emitted even when empty so that '' survives as a value. Whitespace contributes
        // no characters, so it is dropped here.
        if (type == TokenType::Text || !text.empty()) tokens.emplace_back(std::move(text), type);
        // This assignment also gives the moved-from string a defined value again.
        text = contribution;
        type = nextType;
    }

private:
    std::string text;
    TokenType type = TokenType::Other;
};

}  // namespace

std::vector<Token> Tokenizer::Parse(std::string_view expression) {
    std::vector<Token> tokens;
    TokenBuilder current;
    bool inText = false;
    char textDelimiter = '\0';
    bool inDate = false;

    PeekableEnumerator<char> characters(std::span<const char>(expression.data(), expression.size()));
    std::string contribution;
    while (characters.MoveNext()) {
        const char c = characters.Current();
        const char next = characters.Peek();
        contribution.clear();
        TokenType type = TokenType::Other;
        bool forceClose = false;

        if (IsQuote(c) || inText) {
            if (IsQuote(c) && !inText) {
                inText = true;
                textDelimiter = c;
                type = TokenType::Text;
            } else if (c == textDelimiter) {
                inText = false;
                type = current.Type();
            } else {
                contribution.push_back(c);
                type = current.Type();
            }
        } else if (inDate || c == '#') {
            if (!inDate) {
                inDate = true;
                type = TokenType::DateTime;
            } else if (c == '#') {
                inDate = false;
                type = current.Type();
            } else {
                contribution.push_back(c);
                type = current.Type();
            }
        } else if (IsWhitespace(c)) {
            type = TokenType::Whitespace;
        } else if (IsIdentifierStart(c) || (current.Type() == TokenType::Identifier && IsDigit(c))) {
            contribution.push_back(c);
            type = TokenType::Identifier;
        } else if (IsNumberCharacter(c) || (c == '-' && IsNumberCharacter(next))) {
            contribution.push_back(c);
            type = TokenType::Number;
        } else if (c == '(' || c == ')' || c == ',') {
            contribution.push_back(c);
            type = c == '(' ? TokenType::LeftParenthesis : c == ')' ? TokenType::RightParenthesis : TokenType::Comma;
            // Without this, "((" would merge into one token, because both characters have the same
            // type.
            forceClose = true;
        } else {
            contribution.push_back(c);
            type = TokenType::Other;
        }

        if (!forceClose && type == current.Type()) {
            for (char part : contribution) current.Append(part);
        } else {
            current.Close(tokens, contribution, type);
        }
    }
    // Flushes the last token, including the content of a literal left open at the end.
    current.Close(tokens, std::string(), TokenType::Other);
    return tokens;
}

}  // namespace Ravelin::Interpreter
