/*
 * Compares token streams as short strings. Describe runs the tokenizer and writes each token as a
 * type letter, a colon and its value, joined by spaces, so a table row can state a whole expected
 * result in one literal. The last test works on Token directly, without parsing.
 */
#include "interpreter/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ravelin::Interpreter {
namespace {

char Letter(TokenType type) {
    switch (type) {
        case TokenType::Number: return 'N';
        case TokenType::Identifier: return 'I';
        case TokenType::LeftParenthesis: return '(';
        case TokenType::RightParenthesis: return ')';
        case TokenType::Comma: return ',';
        case TokenType::Text: return 'T';
        case TokenType::Whitespace: return 'W';
        case TokenType::DateTime: return 'D';
        case TokenType::Other: return 'O';
    }
    // A type outside the cases above prints as '?', which matches no expected string, so the row
    // fails visibly.
    return '?';
}

std::string Describe(std::string_view formula) {
    std::string text;
    for (const Token& token : Tokenizer::Parse(formula)) {
        if (!text.empty()) text += ' ';
        text += Letter(token.Type());
        text += ':';
        text += token.Value();
    }
    return text;
}

TEST(TokenizerTest, CutsFormulasIntoTypedTokens) {
    struct Case {
        std::string formula;
        const char* tokens;
    };
    // A minus followed by a digit or point starts a number, so "x-1" gives I:x N:-1, but in "a -
    // 7" the space makes it an operator. Inside a number it is simply kept, which is why "5-3" is
    // one token.
    const std::vector<Case> cases = {
        {"", ""},
        {" \t  ", ""},
        {"LEVEL >= 10", "I:LEVEL O:>= N:10"},
        {"If(a, 'x', 'y')", "I:If (:( I:a ,:, T:x ,:, T:y ):)"},
        {"((", "(:( (:("},
        {"a<>b", "I:a O:<> I:b"},
        {"=< +*", "O:=< O:+*"},
        {"AND OR and", "I:AND I:OR I:and"},
        {"x1 a_2b", "I:x1 I:a_2b"},
        {"1x", "N:1 I:x"},
        {"1.2.3", "N:1.2.3"},
        {"-.5 -7", "N:-.5 N:-7"},
        {"a - 7", "I:a O:- N:7"},
        {"x-1", "I:x N:-1"},
        {"5-3", "N:5-3"},
        {"3 -x", "N:3 O:- I:x"},
        {"\xC3\xA9+1", "O:\xC3\xA9+ N:1"},
    };
    for (const Case& row : cases) EXPECT_EQ(Describe(row.formula), row.tokens) << "formula: " << row.formula;
}

TEST(TokenizerTest, ReadsTextAndDateLiteralsWithoutDelimiters) {
    struct Case {
        std::string formula;
        const char* tokens;
    };
    // Touching literals of the same kind merge, so 'ab''cd' is abcd, while a space between them
    // gives two tokens. An empty '' still yields a Text token but ## yields nothing, and an
    // unclosed literal runs to the end of the input.
    const std::vector<Case> cases = {
        {"''", "T:"},
        {"##", ""},
        {"#2020-01-31#", "D:2020-01-31"},
        {"'a # \"b, (c)'", "T:a # \"b, (c)"},
        {"'ab''cd'", "T:abcd"},
        {"\"ab\"'cd'", "T:abcd"},
        {"'a' 'b'", "T:a T:b"},
        {"''x", "T: I:x"},
        {"#1'x'#", "D:1 T:x"},
        {"#1##2#", "D:12"},
        {"'abc", "T:abc"},
        {"#2020", "D:2020"},
        {"x'('", "I:x T:("},
    };
    for (const Case& row : cases) EXPECT_EQ(Describe(row.formula), row.tokens) << "formula: " << row.formula;
}

TEST(TokenizerTest, NulCharacterEndsTheInput) {
    // The length of 10 keeps the NUL and the four characters after it in the string; without it
    // the constructor itself would stop at the NUL and the tokenizer would never meet one.
    const std::string formula("1 + 2\0 + 3", 10);
    EXPECT_EQ(Describe(formula), "N:1 O:+ N:2");
}

TEST(TokenizerTest, TokenComparesWithTextIgnoringCase) {
    const Token token("Level", TokenType::Identifier);
    EXPECT_TRUE(token == "LEVEL");
    EXPECT_FALSE(token == "LEVEL1");
    EXPECT_TRUE(Token::AreEqual(nullptr, nullptr));
    EXPECT_FALSE(Token::AreEqual(&token, nullptr));
    EXPECT_FALSE(Token::AreEqual(nullptr, "Level"));
    EXPECT_EQ(Token().Type(), TokenType::Other);
    EXPECT_EQ(Token('(', TokenType::LeftParenthesis).Value(), "(");
}

}  // namespace
}  // namespace Ravelin::Interpreter
