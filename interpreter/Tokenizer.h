#pragma once

#include <string_view>
#include <vector>

#include "interpreter/Token.h"

namespace Ravelin::Interpreter {

/// Cuts formula text into typed tokens in one pass with one character of look-ahead.
///
/// Never fails: malformed input (symbol runs that name no operator, numbers that do not parse,
/// stray commas) is left to the parser. A NUL character ends the input.
class Tokenizer {
public:
    /// The tokens of `expression`, in order; white space only separates tokens and is not
    /// emitted; text and date literals arrive without their delimiters. Returns a new list on
    /// every call; UTF-8 bytes outside ASCII are ordinary `Other` characters or literal content.
    static std::vector<Token> Parse(std::string_view expression);
};

}  // namespace Ravelin::Interpreter
