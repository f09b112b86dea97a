#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/Expression.h"
#include "interpreter/Function.h"
#include "interpreter/IConstruct.h"
#include "interpreter/Operator.h"
#include "interpreter/Variable.h"

namespace Ravelin::Interpreter {

/// Turns formula text into expressions. The grammar is infix with thirteen two-operand
/// operators, parentheses, function calls, variables, the reserved words "true" and "false" and
/// number, text and date literals; precedence comes from the operator and from the parentheses
/// around it, equal weights associate to the left.
///
/// Formulas may come from downloaded tables, so any text is safe to parse: every failure is an
/// `InterpreterError`, a text longer than `MAX_FORMULA_LENGTH` fails with an invalid-operation
/// error before it is tokenized (bounding the memory a parse takes), and a formula nested
/// deeper than `MAX_NESTING_DEPTH` (parentheses, those of function calls included, or
/// operations and calls inside operations and calls) fails with an invalid-operation error
/// instead of exhausting the stack.
///
/// Create one engine and keep it; parse each formula once and execute it many times.
/// Expressions stay valid after the engine is gone.
class Engine {
public:
    /// One entry of the operator table.
    struct OperatorAndPrecedence {
        std::shared_ptr<const Operator> Operation;  ///< the shared operator object
        int Precedence;                             ///< its weight; higher binds tighter
    };

    /// A word that stands for a shared value.
    struct ReservedWord {
        std::string Word;        ///< matched ignoring case
        ConstructPtr Construct;  ///< the shared `Boolean`
    };

    /// The deepest nesting a formula may have, counted once for open parentheses (a call's
    /// parentheses included) and once for the tree of operations and calls (each operation or call
    /// above its operands is one level).
    static constexpr int MAX_NESTING_DEPTH = 256;

    /// The longest formula text, in bytes, that is parsed; far beyond any rule a designer writes.
    static constexpr size_t MAX_FORMULA_LENGTH = 64 * 1024;

    /// The thirteen operators: * / % (6), + - (5), < <= > >= (4), = <> (3), AND (2), OR (1).
    static const std::vector<OperatorAndPrecedence>& AllOperators();
    /// "true" and "false" with their shared `Boolean`s.
    static const std::vector<ReservedWord>& ReservedWords();
    /// The weight one level of parentheses adds: the largest operator precedence plus one (7).
    static int ParenthesisPrecendence();

    /// An engine with the fourteen built-in functions: SUM, AVG, If, Format, MAX, SIN, FLOOR,
    /// Min, Array, TODAY, LEN, RANDOM, RANDOM_GROUP, CLAMP.
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Adds a function (required). Names should be unique ignoring case: a call whose name
    /// matches two functions fails.
    void Register(std::shared_ptr<const Function> function);
    /// The registered functions in registration order.
    const std::vector<std::shared_ptr<const Function>>& Functions() const noexcept { return *allFunctions; }

    /// Parses `text` now; every parse error is raised here (invalid operation for malformed
    /// formulas, an empty or blank text or one over MAX_FORMULA_LENGTH included, format or overflow for literals that do not
    /// convert, not implemented for a stray comma).
    std::shared_ptr<Expression> Parse(std::string_view text) const;
    /// An expression that parses `text` at its first `Execute` or `Variables` and raises parse
    /// errors there.
    std::shared_ptr<Expression> ParseOnDemand(std::string_view text) const;
    /// Tokenizes `text` and builds its root construct, appending new variables to `variables`
    /// (a name already in the list, ignoring case, is reused).
    ConstructPtr ParseToConstruct(std::string_view text, std::vector<std::shared_ptr<Variable>>& variables) const;

private:
    using FunctionList = std::vector<std::shared_ptr<const Function>>;

    static ConstructPtr ParseWith(const FunctionList& functions, std::string_view text,
                                  std::vector<std::shared_ptr<Variable>>& variables);

    // Shared with on-demand expressions so that they never outlive the functions they call.
    std::shared_ptr<FunctionList> allFunctions;
};

}  // namespace Ravelin::Interpreter
