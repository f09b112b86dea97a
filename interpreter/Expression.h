#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Decimal.h"
#include "interpreter/IConstruct.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Literal.h"
#include "interpreter/Variable.h"

namespace Ravelin::Interpreter {

/// The variables of a formula by name. Keys compare exactly (case-sensitive); each name is
/// stored as spelled at its first occurrence in the formula.
using VariableMap = std::map<std::string, std::shared_ptr<Variable>>;

/// A formula ready to be executed: its source text, its construct graph and its variables.
///
/// Typical use: `auto e = engine.Parse("LEVEL >= 20");` once, then before each evaluation
/// `e->Variables().at("LEVEL")->SetValue(Number::FromInt32(level));` (when the key exists) and
/// `bool b = e->Execute<Boolean>()->Value();`. Every execution evaluates the whole graph again
/// with the variables' current values. An error ends the execution but leaves the expression
/// usable. Not for concurrent use (variables are shared state).
class Expression : public IConstruct {
public:
    /// An expression of the source text `source`; an empty text is rejected with an
    /// argument-null error.
    explicit Expression(std::string source);

    /// The source text.
    const std::string& Source() const noexcept { return expression; }

    /// Evaluates the formula and returns its value.
    virtual LiteralPtr Execute() = 0;

    /// Evaluates the formula and requires a `T` (`Number`, `Boolean`, `Text`, `DateTime` or
    /// `Array`); otherwise an invalid-cast error "Return value from '{source}' is of type
    /// {actual}, not of type {T}".
    template <typename T>
    std::shared_ptr<T> Execute() {
        LiteralPtr result = Execute();
        if (auto typed = LiteralAs<T>(result)) return typed;
        throw ReturnTypeError(expression, result->TypeName(), T::TYPE_NAME);
    }

    /// Evaluates the formula and requires a `Boolean`, as `Execute<Boolean>()->Value()`, with the
    /// same errors; a compiled formula over numbers and truth values allocates nothing.
    virtual bool ExecuteBoolean();
    /// Evaluates the formula and requires a `Number`, as `Execute<Number>()->Value()`, with the
    /// same errors and without allocating, as ExecuteBoolean.
    virtual engine::Decimal ExecuteNumber();

    /// Every variable of the formula, including those inside function arguments.
    virtual const VariableMap& Variables() = 0;

    /// Same as `Execute()`.
    LiteralPtr Transform() override { return Execute(); }
    /// The source text.
    std::string ToString() const override { return expression; }

    /// An expression of the `Text` `value`, whose source is `value` in double quotes and which
    /// has no variables.
    static std::shared_ptr<Expression> FromString(const std::string& value);
    /// An expression of the `Boolean` `value`, whose source is "True" or "False" and which has
    /// no variables.
    static std::shared_ptr<Expression> FromBoolean(bool value);

protected:
    /// The map of `variables` keyed by name.
    static VariableMap MakeVariableMap(const std::vector<std::shared_ptr<Variable>>& variables);

private:
    std::string expression;
};

}  // namespace Ravelin::Interpreter
