/*
 * Turns formula text into a tree of constructs in passes. ParseWith limits the text's length,
 * tokenizes it, limits its parenthesis depth and hands pointers to the tokens to a FormulaParser.
 * The parser translates tokens into values, operators and parentheses, recursing into itself for
 * function arguments, then lists the operations flat, weights them by parentheses and operator,
 * and folds the heaviest first into their neighbours. The weighting passes must run in that order,
 * since the second adds to what the first sets. Nested arguments share one variable list, and
 * immediate and on-demand parsing take the same path.
 */
#include "interpreter/Engine.h"

// Sections: static tables; translated tokens; the formula parser (token translation, function
// arguments, operations, weights, folding into a tree); the engine's public operations.

#include <algorithm>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include "interpreter/AddOperator.h"
#include "interpreter/AndOperator.h"
#include "interpreter/ArrayFunction.h"
#include "interpreter/Average.h"
#include "interpreter/Boolean.h"
#include "interpreter/Clamp.h"
#include "interpreter/DateTime.h"
#include "interpreter/DivideOperator.h"
#include "interpreter/EqualToOperator.h"
#include "interpreter/ExpressionParseOnDemand.h"
#include "interpreter/ExpressionParsed.h"
#include "interpreter/Floor.h"
#include "interpreter/Format.h"
#include "interpreter/FunctionOperation.h"
#include "interpreter/GreaterThanOperator.h"
#include "interpreter/GreaterThanOrEqualToOperator.h"
#include "interpreter/If.h"
#include "interpreter/Len.h"
#include "interpreter/LessThanOperator.h"
#include "interpreter/LessThanOrEqualToOperator.h"
#include "interpreter/Max.h"
#include "interpreter/Min.h"
#include "interpreter/ModulusOperator.h"
#include "interpreter/MultiplyOperator.h"
#include "interpreter/NotEqualToOperator.h"
#include "interpreter/Number.h"
#include "interpreter/Operation.h"
#include "interpreter/OrOperator.h"
#include "interpreter/PeekableEnumerator.h"
#include "interpreter/Random.h"
#include "interpreter/RandomGroup.h"
#include "interpreter/Sin.h"
#include "interpreter/SubtractOperator.h"
#include "interpreter/Sum.h"
#include "interpreter/Text.h"
#include "interpreter/Today.h"
#include "interpreter/Tokenizer.h"

namespace Ravelin::Interpreter {

// ---- static tables --------------------------------------------------------------------------

const std::vector<Engine::OperatorAndPrecedence>& Engine::AllOperators() {
    // Built once and shared by every engine. Each operator exists as a single object here, because
    // SetExpressionPrecedenceFromOperators finds the weight by comparing pointers, not token
    // texts.
    static const std::vector<OperatorAndPrecedence> operators = {
        {std::make_shared<MultiplyOperator>(), 6},
        {std::make_shared<DivideOperator>(), 6},
        {std::make_shared<ModulusOperator>(), 6},
        {std::make_shared<AddOperator>(), 5},
        {std::make_shared<SubtractOperator>(), 5},
        {std::make_shared<LessThanOperator>(), 4},
        {std::make_shared<LessThanOrEqualToOperator>(), 4},
        {std::make_shared<GreaterThanOperator>(), 4},
        {std::make_shared<GreaterThanOrEqualToOperator>(), 4},
        {std::make_shared<EqualToOperator>(), 3},
        {std::make_shared<NotEqualToOperator>(), 3},
        {std::make_shared<AndOperator>(), 2},
        {std::make_shared<OrOperator>(), 1},
    };
    return operators;
}

const std::vector<Engine::ReservedWord>& Engine::ReservedWords() {
    static const std::vector<ReservedWord> words = {
        {"true", Boolean::Create(true)},
        {"false", Boolean::Create(false)},
    };
    return words;
}

// Adding this per level makes an operator inside parentheses outweigh those outside them. With
// weights 1 to 6 the result is 7, so in `(a OR b) * c` the OR weighs 7 + 1 = 8 against 6 for the
// `*`.
int Engine::ParenthesisPrecendence() {
    static const int precedence = [] {
        int largest = 0;
        for (const auto& entry : AllOperators()) largest = std::max(largest, entry.Precedence);
        return largest + 1;
    }();
    return precedence;
}

namespace {

// ---- translated tokens ----------------------------------------------------------------------

/// The form between tokens and operations: a value (ConstructToken), an operator
/// (OperatorToken) or a parenthesis.
struct TranslatedToken {
    enum class Kind { CONSTRUCT, OPERATOR, LEFT_PARENTHESIS, RIGHT_PARENTHESIS };

    Kind kind = Kind::CONSTRUCT;
    ConstructPtr value;                         ///< for CONSTRUCT
    std::shared_ptr<const Operator> operation;  ///< for OPERATOR
    int depth = 0;                              ///< nesting levels of the value (calls count)

    std::string ToString() const {
        switch (kind) {
            case Kind::CONSTRUCT: return value->ToString();
            case Kind::OPERATOR: return operation->ToString();
            case Kind::LEFT_PARENTHESIS: return "(";
            case Kind::RIGHT_PARENTHESIS: return ")";
        }
        return std::string();
    }
};

/// A value built from tokens with the depth of its construct tree.
struct Built {
    ConstructPtr construct;
    // The depth travels with the construct so that limits can be checked without walking the tree
    // again.
    int depth = 0;
};

[[noreturn]] void Fail(const std::string& message) { throw InterpreterError(ErrorKind::INVALID_OPERATION, message); }

[[noreturn]] void FailTooDeep() {
    Fail("Formula is nested too deeply; at most " + std::to_string(Engine::MAX_NESTING_DEPTH) +
         " levels of parentheses, function calls or operations are allowed");
}

// Folds only the ASCII letters A to Z, independent of the locale, and leaves other bytes as they
// are; `Rate` and `RATE` both become `rate`.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// ---- the formula parser ---------------------------------------------------------------------

/// Tokens are walked through pointers: the null pointer marks the end, and argument lists are
/// views into one array rather than copies.
using TokenSpan = std::span<const Token* const>;
using TokenCursor = PeekableEnumerator<const Token*>;

// Parses one formula against a function list and a variable list that the caller owns. Both are
// held by reference, so they must outlive the parser, and new variables are appended straight to
// the caller's list, where they stay even if the parse fails later.
class FormulaParser {
public:
    FormulaParser(const std::vector<std::shared_ptr<const Function>>& functions,
                  std::vector<std::shared_ptr<Variable>>& variables)
        : functions(functions), variables(variables) {
        // Names already in the caller's list are found again and reused. If two differ only in
        // case, emplace keeps the first.
        for (size_t i = 0; i < variables.size(); ++i) variableIndex.emplace(Lower(variables[i]->Name()), i);
    }

    /// Builds the construct of `tokens`; `callDepth` counts the function calls around them.
    Built GetConstructFromTokens(TokenSpan tokens, int callDepth) {
        std::vector<TranslatedToken> translated = TranslateTokens(tokens, callDepth);
        // One translated token can be a lone literal, variable or call, as a call with all its
        // arguments is already folded into one value. An empty formula has no token at all and
        // fails in TranslateTokensToOperations.
        if (translated.size() == 1) {
            const TranslatedToken& only = translated.front();
            if (only.kind == TranslatedToken::Kind::CONSTRUCT) return Built{only.value, only.depth};
            if (only.kind == TranslatedToken::Kind::OPERATOR) Fail("Expecting value not an operation; " + only.ToString());
            Fail("Formula has no value outside parentheses");
        }

        std::vector<Node> operations = TranslateTokensToOperations(translated);
        size_t position = 0;
        size_t nextOperation = 0;
        SetExpressionPrecedenceFromParentheses(translated, position, operations, nextOperation, 0);
        SetExpressionPrecedenceFromOperators(translated, operations);
        return TranslateToTreeUsingPrecedence(operations);
    }

private:
    /// One operation of the flat list with the depths of its current operands.
    struct Node {
        std::shared_ptr<Operation> operation;
        int leftDepth = 0;
        int rightDepth = 0;
        // An operation is one level above its deeper operand: depths 0 and 2 give 3.
        int Depth() const { return 1 + std::max(leftDepth, rightDepth); }
    };

    // Function calls consume their argument tokens through the shared cursor, so this loop sees
    // only the tokens outside calls and continues after the closing parenthesis.
    std::vector<TranslatedToken> TranslateTokens(TokenSpan tokens, int callDepth) {
        std::vector<TranslatedToken> translated;
        TokenCursor cursor(tokens);
        while (cursor.MoveNext()) {
            const Token& token = *cursor.Current();
            TranslatedToken result;
            switch (token.Type()) {
                case TokenType::Number:
                    result.value = Number::Parse(token.Value());
                    break;
                case TokenType::Identifier:
                    // Operators spelled as words are tried first, so an identifier that equals an
                    // operator token exactly is not taken as a variable or function name.
                    if (auto op = FindOperator(token.Value())) {
                        result.kind = TranslatedToken::Kind::OPERATOR;
                        result.operation = std::move(op);
                    } else {
                        Built built = TranslateIdentifierToken(cursor, callDepth);
                        result.value = std::move(built.construct);
                        result.depth = built.depth;
                    }
                    break;
                case TokenType::LeftParenthesis:
                    result.kind = TranslatedToken::Kind::LEFT_PARENTHESIS;
                    break;
                case TokenType::RightParenthesis:
                    result.kind = TranslatedToken::Kind::RIGHT_PARENTHESIS;
                    break;
                case TokenType::Text:
                    result.value = Text::Create(token.Value());
                    break;
                case TokenType::DateTime:
                    result.value = DateTime::Parse(token.Value());
                    break;
                case TokenType::Other:
                    result.operation = FindOperator(token.Value());
                    if (!result.operation) Fail(token.Value() + " in an unknown operation");
                    result.kind = TranslatedToken::Kind::OPERATOR;
                    break;
                // GetFunctionArgumentTokens consumes the commas between arguments, so a comma that
                // arrives here separates none, as in `1, 2` or `Min((a, b))`.
                case TokenType::Comma:
                case TokenType::Whitespace:
                default:
                    throw InterpreterError(ErrorKind::NOT_IMPLEMENTED, "The method or operation is not implemented.");
            }
            translated.push_back(std::move(result));
        }
        return translated;
    }

    /// The operator whose token is exactly `text` (case-sensitive), or null.
    static std::shared_ptr<const Operator> FindOperator(std::string_view text) {
        for (const auto& entry : Engine::AllOperators()) {
            if (entry.Operation->Token() == text) return entry.Operation;
        }
        return nullptr;
    }

    Built TranslateIdentifierToken(TokenCursor& cursor, int callDepth) {
        const std::string& name = cursor.Current()->Value();
        // Reserved words win over functions and variables, so `true` names neither, in whatever
        // case it is written.
        for (const auto& word : Engine::ReservedWords()) {
            if (EqualsIgnoreCase(word.Word, name)) return Built{word.Construct, 0};
        }

        // A name is a call only if the next token is `(`; peeking leaves the cursor on the name
        // for GetFunctionArguments to step onward.
        if (cursor.CanPeek() && cursor.Peek()->Type() == TokenType::LeftParenthesis) {
            std::shared_ptr<const Function> found;
            // The search goes on after a match so that a second function of the same name is
            // reported rather than ignored.
            for (const auto& function : functions) {
                if (!EqualsIgnoreCase(function->Name(), name)) continue;
                if (found) Fail("Function '" + name + "' is registered more than once");
                found = function;
            }
            if (!found) Fail("Function '" + name + "' is undefined");

            std::string functionName = name;
            int argumentDepth = 0;
            Arguments arguments = GetFunctionArguments(functionName, cursor, callDepth + 1, argumentDepth);
            // A call is one level above its deepest argument: in `Min(MAX(1, 2), 3)` MAX has depth
            // 1 and Min depth 2. A call without arguments has depth 1.
            const int depth = argumentDepth + 1;
            if (depth > Engine::MAX_NESTING_DEPTH) FailTooDeep();
            return Built{std::make_shared<FunctionOperation>(found, std::move(arguments)), depth};
        }

        std::string key = Lower(name);
        // The same name anywhere in the formula, inside nested arguments too, resolves to one
        // Variable, which keeps the spelling met first. The key ignores ASCII case.
        auto existing = variableIndex.find(key);
        if (existing != variableIndex.end()) return Built{variables[existing->second], 0};
        auto variable = std::make_shared<Variable>(name);
        variableIndex.emplace(std::move(key), variables.size());
        variables.push_back(variable);
        return Built{variable, 0};
    }

    // Expects the cursor on the function name and leaves it on the closing parenthesis. Reports
    // the largest depth among the arguments through `deepestArgument`, which the caller starts at
    // 0.
    Arguments GetFunctionArguments(const std::string& functionName, TokenCursor& cursor, int callDepth,
                                   int& deepestArgument) {
        // Arguments are parsed recursively, so the depth of calls inside calls is bounded here,
        // before the recursion goes further.
        if (callDepth > Engine::MAX_NESTING_DEPTH) FailTooDeep();

        if (!cursor.MoveNext() || cursor.Current()->Type() != TokenType::LeftParenthesis) {
            Fail(functionName + " arguments; first token should be '(' not '" +
                 (cursor.Current() ? cursor.Current()->Value() : std::string()) + "'");
        }
        Arguments arguments;
        // An empty list is handled here, because GetFunctionArgumentTokens treats an argument
        // without tokens as an error.
        if (cursor.CanPeek() && cursor.Peek()->Type() == TokenType::RightParenthesis) {
            cursor.MoveNext();
            return arguments;
        }
        // Each pass leaves the cursor on the `,` or `)` that ended the argument, and only `)` ends
        // the loop. After a trailing comma, as in `Min(1,)`, the next pass finds no tokens and
        // fails.
        do {
            TokenSpan argumentTokens = GetFunctionArgumentTokens(functionName, cursor);
            Built argument = GetConstructFromTokens(argumentTokens, callDepth);
            deepestArgument = std::max(deepestArgument, argument.depth);
            arguments.push_back(std::move(argument.construct));
        } while (cursor.Current()->Type() != TokenType::RightParenthesis);
        return arguments;
    }

    /// The tokens of one argument, as a view into the cursor's source: the argument's tokens
    /// are consecutive there, and copying them at every level of nested calls would cost memory
    /// quadratic in the nesting.
    static TokenSpan GetFunctionArgumentTokens(const std::string& functionName, TokenCursor& cursor) {
        size_t start = 0;
        size_t count = 0;
        // Only a comma or `)` at depth 0 ends the argument. For the first argument of
        // `Min(MAX(a,b),c)` the comma in MAX is met at depth 1 and skipped, so the view covers the
        // six tokens of `MAX(a,b)`.
        int depth = 0;
        bool terminated = false;
        while (cursor.MoveNext()) {
            const Token& token = *cursor.Current();
            if (depth == 0 && (token.Type() == TokenType::RightParenthesis || token.Type() == TokenType::Comma)) {
                terminated = true;
                break;
            }
            if (count == 0) start = cursor.CurrentIndex();
            ++count;
            if (token.Type() == TokenType::LeftParenthesis) ++depth;
            else if (token.Type() == TokenType::RightParenthesis) --depth;
        }
        if (count == 0) Fail(functionName + " has an empty argument");
        if (!terminated) Fail(functionName + " is missing a terminating argument character; ',' or ')'");
        return cursor.Source().subspan(start, count);
    }

    // Pairs neighbouring values around each operator and ignores parentheses, which affect only
    // the weights. `a + b * c` gives two operations, `a + b` and `b * c`, in the order of the
    // operators; the later passes rely on that order to match them up.
    static std::vector<Node> TranslateTokensToOperations(const std::vector<TranslatedToken>& translated) {
        std::vector<Node> operations;
        Node current{std::make_shared<Operation>()};
        // Values and operators must alternate. This flag enforces it, starting false so that a
        // leading operator fails.
        bool lastWasValue = false;
        size_t operatorCount = 0;
        std::string lastOperator;
        for (const TranslatedToken& token : translated) {
            if (token.kind == TranslatedToken::Kind::CONSTRUCT) {
                if (lastWasValue) Fail("Expecting operation not a value; " + token.ToString());
                lastWasValue = true;
                if (!current.operation->LeftValue()) {
                    current.operation->SetLeftValue(token.value);
                    current.leftDepth = token.depth;
                } else if (!current.operation->RightValue()) {
                    current.operation->SetRightValue(token.value);
                    current.rightDepth = token.depth;
                    operations.push_back(current);
                    // The value between two operators is shared by both operations.
                    current = Node{std::make_shared<Operation>()};
                    current.operation->SetLeftValue(token.value);
                    current.leftDepth = token.depth;
                }
            } else if (token.kind == TranslatedToken::Kind::OPERATOR) {
                if (!lastWasValue) Fail("Expecting value not an operation; " + token.ToString());
                lastWasValue = false;
                current.operation->SetOperator(token.operation);
                ++operatorCount;
                lastOperator = token.ToString();
            }
        }
        // Only a trailing operator leaves an operation without a right value behind.
        if (operatorCount != operations.size()) Fail("Expecting value after operation; " + lastOperator);
        if (operations.empty()) Fail("Formula has no operation to evaluate");
        return operations;
    }

    // Gives each operation 7 times its parenthesis depth as a base weight. One call handles one
    // level and returns after its `)`; the i-th operator token belongs to the i-th operation. In
    // `(1 + 2) * 3` the `+` gets 7 and the `*` gets 0.
    static void SetExpressionPrecedenceFromParentheses(const std::vector<TranslatedToken>& translated, size_t& position,
                                                       std::vector<Node>& operations, size_t& nextOperation, int depth) {
        if (depth > Engine::MAX_NESTING_DEPTH) FailTooDeep();
        bool closed = false;
        while (position < translated.size()) {
            const TranslatedToken& token = translated[position++];
            if (token.kind == TranslatedToken::Kind::LEFT_PARENTHESIS) {
                SetExpressionPrecedenceFromParentheses(translated, position, operations, nextOperation, depth + 1);
            } else if (token.kind == TranslatedToken::Kind::OPERATOR) {
                Operation& operation = *operations.at(nextOperation++).operation;
                if (operation.PrecedenceIsSet()) Fail("Expression precedence should not be set");
                operation.SetPrecedence(depth * Engine::ParenthesisPrecendence());
            } else if (token.kind == TranslatedToken::Kind::RIGHT_PARENTHESIS) {
                closed = true;
                break;
            }
        }
        // The outermost level has no parenthesis of its own, so running out of tokens is an error
        // only in a nested call, as for `(1 + 2`.
        if (depth > 0 && !closed) Fail("Missing ending right parenthesis token");
    }

    // Adds the operator's own weight to the base from the parentheses, so that pass must come
    // first. In `(1 + 2) * 3` the `+` ends at 7 + 5 = 12 and the `*` at 0 + 6 = 6.
    static void SetExpressionPrecedenceFromOperators(const std::vector<TranslatedToken>& translated,
                                                     std::vector<Node>& operations) {
        size_t next = 0;
        for (const TranslatedToken& token : translated) {
            if (token.kind != TranslatedToken::Kind::OPERATOR) continue;
            Operation& operation = *operations.at(next++).operation;
            for (const auto& entry : Engine::AllOperators()) {
                if (entry.Operation == token.operation) {
                    // A surplus ")" leaves later operations unweighted (-1); they still get
                    // their operator's weight added.
                    operation.SetPrecedence(operation.Precedence() + entry.Precedence);
                    break;
                }
            }
        }
    }

    // Folds the flat list into one tree, heaviest operation first. A folded operation replaces the
    // value it shares with each neighbour: in `1 + 2 * 3` the `*` (6) goes first and becomes the
    // right value of the `+` (5), which is left as the root.
    static Built TranslateToTreeUsingPrecedence(std::vector<Node>& operations) {
        const size_t count = operations.size();
        std::vector<size_t> order(count);
        for (size_t i = 0; i < count; ++i) order[i] = i;
        // Stability makes equal weights associate to the left: in `8 - 3 - 2` the first `-` is
        // folded first and becomes the left value of the second, giving 3 and not 7.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return operations[a].operation->Precedence() > operations[b].operation->Precedence();
        });

        // The list is kept as links between neighbours, so folding is linear rather than a
        // search per step.
        constexpr size_t NONE = static_cast<size_t>(-1);
        std::vector<size_t> previous(count);
        std::vector<size_t> next(count);
        for (size_t i = 0; i < count; ++i) {
            previous[i] = i == 0 ? NONE : i - 1;
            next[i] = i + 1 == count ? NONE : i + 1;
        }
        size_t remaining = count;
        // With a single operation the loop folds nothing, and this is already the root.
        size_t root = order.empty() ? NONE : order.back();
        for (size_t index : order) {
            // The last operation left has no neighbour to fold into; it is the root.
            if (remaining < 2) break;
            Node& node = operations[index];
            const int depth = node.Depth();
            // Chains deepen the tree without parentheses: `1 + 1 + ...` gains a level per
            // operator, so 256 additions pass and 257 fail.
            if (depth > Engine::MAX_NESTING_DEPTH) FailTooDeep();
            if (previous[index] != NONE) {
                Node& left = operations[previous[index]];
                left.operation->SetRightValue(node.operation);
                left.rightDepth = depth;
                if (left.Depth() > Engine::MAX_NESTING_DEPTH) FailTooDeep();
            }
            if (next[index] != NONE) {
                Node& right = operations[next[index]];
                right.operation->SetLeftValue(node.operation);
                right.leftDepth = depth;
                if (right.Depth() > Engine::MAX_NESTING_DEPTH) FailTooDeep();
            }
            // Unlinks the folded operation, so its neighbours now face each other and a later fold
            // reaches the next one still in the list.
            if (previous[index] != NONE) next[previous[index]] = next[index];
            if (next[index] != NONE) previous[next[index]] = previous[index];
            // While two or more remain, at least one neighbour exists. After the last fold it is
            // the only operation left.
            root = previous[index] != NONE ? previous[index] : next[index];
            --remaining;
        }
        if (root == NONE) Fail("Formula has no operation to evaluate");
        const Node& top = operations[root];
        if (top.Depth() > Engine::MAX_NESTING_DEPTH) FailTooDeep();
        return Built{top.operation, top.Depth()};
    }

    const std::vector<std::shared_ptr<const Function>>& functions;
    std::vector<std::shared_ptr<Variable>>& variables;
    // Maps a lower-case name to its position in `variables`. Positions stay valid as the list
    // grows, because entries are only appended.
    std::unordered_map<std::string, size_t> variableIndex;
};

}  // namespace

// ---- public operations ----------------------------------------------------------------------

Engine::Engine() : allFunctions(std::make_shared<FunctionList>()) {
    Register(std::make_shared<Sum>());
    Register(std::make_shared<Average>());
    Register(std::make_shared<If>());
    Register(std::make_shared<Format>());
    Register(std::make_shared<Max>());
    Register(std::make_shared<Sin>());
    Register(std::make_shared<Floor>());
    Register(std::make_shared<Min>());
    Register(std::make_shared<ArrayFunction>());
    Register(std::make_shared<Today>());
    Register(std::make_shared<Len>());
    Register(std::make_shared<Random>());
    Register(std::make_shared<RandomGroup>());
    Register(std::make_shared<Clamp>());
}

// The list is shared with on-demand expressions, so a function added here is also visible to one
// created earlier that has not parsed yet.
void Engine::Register(std::shared_ptr<const Function> function) {
    if (!function) throw InterpreterError(ErrorKind::ARGUMENT_NULL, "Value cannot be null. (Parameter 'function')");
    allFunctions->push_back(std::move(function));
}

// Takes the function list as a parameter instead of using an engine, so that an on-demand
// expression can parse after the engine is gone.
ConstructPtr Engine::ParseWith(const FunctionList& functions, std::string_view text,
                               std::vector<std::shared_ptr<Variable>>& variables) {
    // Tokens and constructs take far more memory than their text; a hostile text is refused
    // before any of them exists.
    if (text.size() > MAX_FORMULA_LENGTH) {
        Fail("Formula text is too long: " + std::to_string(text.size()) + " bytes, at most " +
             std::to_string(MAX_FORMULA_LENGTH) + " are allowed");
    }
    const std::vector<Token> tokens = Tokenizer::Parse(text);
    // One linear pass rejects deeply parenthesised input before any recursion starts; a surplus
    // ")" does not make room for more.
    int depth = 0;
    std::vector<const Token*> pointers;
    pointers.reserve(tokens.size());
    for (const Token& token : tokens) {
        if (token.Type() == TokenType::LeftParenthesis && ++depth > MAX_NESTING_DEPTH) FailTooDeep();
        if (token.Type() == TokenType::RightParenthesis && depth > 0) --depth;
        pointers.push_back(&token);
    }
    FormulaParser parser(functions, variables);
    return parser.GetConstructFromTokens(pointers, 0).construct;
}

ConstructPtr Engine::ParseToConstruct(std::string_view text, std::vector<std::shared_ptr<Variable>>& variables) const {
    return ParseWith(*allFunctions, text, variables);
}

std::shared_ptr<Expression> Engine::Parse(std::string_view text) const {
    std::vector<std::shared_ptr<Variable>> variables;
    ConstructPtr root = ParseToConstruct(text, variables);
    VariableMap map;
    for (const auto& variable : variables) map.emplace(variable->Name(), variable);
    return std::make_shared<ExpressionParsed>(std::string(text), std::move(root), std::move(map));
}

std::shared_ptr<Expression> Engine::ParseOnDemand(std::string_view text) const {
    // The closure holds the list, not `this`, which keeps the functions alive for a late parse.
    // The text is copied, as the caller's view may be gone by then.
    std::shared_ptr<FunctionList> functions = allFunctions;
    return std::make_shared<ExpressionParseOnDemand>(
        std::string(text), [functions](const std::string& source, std::vector<std::shared_ptr<Variable>>& variables) {
            return ParseWith(*functions, source, variables);
        });
}

}  // namespace Ravelin::Interpreter
