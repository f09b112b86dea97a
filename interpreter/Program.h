#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Decimal.h"
#include "interpreter/IConstruct.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Value.h"
#include "interpreter/Variable.h"

namespace Ravelin::Interpreter {

class ProgramCompiler;

/// The compiled form of a formula: its construct graph flattened once into a list of
/// instructions over a stack of typed values, with the variables bound to slots. Executing it
/// gives exactly what evaluating the graph gives (values, types, errors with their kinds and
/// messages, the order in which operands, arguments and random draws are taken), but a number
/// or truth value is never boxed, no operand is found by a cast and no node is a virtual call.
///
/// Built-in operators and functions are compiled; anything else is evaluated through its
/// construct, as a single instruction: calls of functions a host registered, operations or
/// calls a host assembled with missing parts, constructs of a host's own classes, and the
/// aggregates SUM, AVG, MAX and Min whose argument is not a call of "Array" written in place.
/// A variable whose value is not a literal is evaluated through that value.
///
/// Not re-entrant, like the graph's variables: an execution that reaches the same program again
/// (a variable holding its own expression) evaluates that inner part through the graph.
class Program {
public:
    /// Compiles the graph under `root` (required), which the program keeps alive.
    explicit Program(ConstructPtr root);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    /// Executes and returns the value as a literal: a constant or a variable's value comes back
    /// as that very literal object, a computed value as a new one.
    LiteralPtr Execute();
    /// Executes and requires a `Boolean`; otherwise the invalid-cast error naming `source`.
    /// Allocates nothing when the formula works on numbers and truth values only.
    bool ExecuteBoolean(std::string_view source);
    /// Executes and requires a `Number`, giving its decimal value; errors as ExecuteBoolean.
    engine::Decimal ExecuteNumber(std::string_view source);

    /// How many constructs are evaluated through the graph rather than compiled.
    int TreeFallbacks() const noexcept { return treeFallbacks; }

    /// One step of the program.
    enum class Op : uint8_t {
        PUSH_CONSTANT,         ///< operand: constant
        LOAD_VARIABLE,         ///< operand: variable slot
        EVALUATE_TREE,         ///< operand: site whose node is evaluated through the graph
        FAIL,                  ///< operand: site holding the error raised when reached
        REQUIRE_NUMBER,        ///< operand: site; the top must be a Number
        REQUIRE_BOOLEAN,       ///< operand: site; the top must be a Boolean
        REQUIRE_TEXT,          ///< operand: site; the top must be a Text
        CHECK_DIVISOR,         ///< operand: site quoting the divisor; the top must not be zero
        CHECK_GROUP_INTEGER,   ///< the top must round to a 32-bit integer, which it keeps in `ticks`
        ADD,
        SUBTRACT,
        MULTIPLY,
        DIVIDE,                ///< the dividend is on top of the divisor
        MODULUS,
        LESS,
        LESS_OR_EQUAL,
        GREATER,
        GREATER_OR_EQUAL,
        EQUAL,
        NOT_EQUAL,
        COMPARE_VARIABLE_WITH_NUMBER,  ///< operand: slot | constant << 12 | comparison << 24; the
                                       ///< commonest condition (LEVEL <= 30) in one step
        AND_ELSE_JUMP,         ///< operand: target; a false top stays and jumps, a true one is popped
        OR_ELSE_JUMP,          ///< operand: target; a true top stays and jumps, a false one is popped
        COMBINED,              ///< the top becomes a value of its own (the result of AND or OR)
        JUMP,                  ///< operand: target
        JUMP_IF_FALSE,         ///< operand: target; pops the condition
        SUM,                   ///< operand: site with the item count; the items are on top
        AVERAGE,
        MAXIMUM,
        MINIMUM,
        MAKE_ARRAY,            ///< operand: item count
        FORMAT,                ///< operand: argument count (1 or 2)
        SIN,
        FLOOR,
        CLAMP,
        RANDOM,
        RANDOM_GROUP,
        LEN,
        TODAY,
        RETURN,
    };

    struct Instruction {
        Op op;
        uint32_t operand;
    };

    /// What an error message needs of the place where a check sits.
    struct Site {
        ErrorKind kind = ErrorKind::INVALID_OPERATION;
        std::string message;      ///< FAIL: the message; checks: the operator's token or the function's name
        bool function = false;    ///< checks: an argument of a function rather than an operand
        uint32_t index = 0;       ///< the zero-based argument; for aggregates the item count
        ConstructPtr node;        ///< the construct quoted by a message or evaluated through the graph
    };

private:
    friend class ProgramCompiler;
    class RunScope;

    const Value& Run();
    /// The instructions that are rare in level rules (text, dates, calls, arrays, evaluations
    /// through the graph), kept out of Run so that its loop stays small.
    [[gnu::noinline]] Value* Step(Instruction in, Value* top);
    void Load(Value& into, const Variable& variable);
    Value Keep(LiteralPtr literal);
    void KeepInto(Value& into, LiteralPtr literal);
    [[noreturn]] void FailType(const Value& value, const Site& site, std::string_view typeName) const;
    std::span<const engine::Decimal> Numbers(const Value* items, const Site& site);

    ConstructPtr root;
    std::vector<Instruction> code;
    std::vector<Value> constants;
    std::vector<ConstructPtr> constantLiterals;  // keeps the constants' literals alive
    std::vector<std::shared_ptr<Variable>> variables;
    std::vector<Site> sites;
    int treeFallbacks = 0;

    // Execution state, sized once at compilation so that executing allocates nothing.
    std::vector<Value> stack;
    std::vector<engine::Decimal> scratch;
    std::vector<LiteralPtr> kept;  // literals the values on the stack point at
    bool running = false;
    bool hostRan = false;          // host code ran since the variables were read
};

}  // namespace Ravelin::Interpreter
