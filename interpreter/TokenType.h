#pragma once

#include <cstdint>

namespace Ravelin::Interpreter {

/// What a token of a formula is; decided by the tokenizer from its first character class.
enum class TokenType : int32_t {
    Number = 0,            ///< digits, "." and a minus sign written directly before them
    Identifier = 1,        ///< names, reserved words, function names and the word operators
    LeftParenthesis = 2,   ///< "("
    RightParenthesis = 3,  ///< ")"
    Comma = 4,             ///< ","
    Text = 5,              ///< contents of a quoted text literal
    Whitespace = 6,        ///< blank and tab; never emitted
    DateTime = 7,          ///< contents of a date literal between "#" marks
    Other = 8,             ///< every other character, such as operator symbols
};

}  // namespace Ravelin::Interpreter
