#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Decimal.h"
#include "interpreter/Array.h"
#include "interpreter/IConstruct.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Literal.h"

namespace Ravelin::Interpreter {

/// Unevaluated arguments of a function call, in written order.
using Arguments = std::vector<ConstructPtr>;

/// A built-in function. It receives its arguments unevaluated and evaluates only those it needs
/// (which makes "If" lazy), checking the argument count before evaluating anything. Functions
/// hold no state; one instance of each is shared by all formulas of an engine.
class Function {
public:
    virtual ~Function() = default;

    /// The name as registered; calls match it ignoring case, messages show it as is.
    virtual std::string_view Name() const noexcept = 0;
    /// Evaluates the call; failures raise `InterpreterError`.
    virtual LiteralPtr Execute(const Arguments& arguments) const = 0;
    /// The name followed by "()".
    std::string ToString() const { return std::string(Name()) + "()"; }

    /// "{name} has been supplied {supplied} arguments, but expects {expectation}{n} arguments",
    /// with `expectation` empty, "at least " or "at most ".
    static std::string CountMessage(std::string_view name, std::size_t supplied, std::string_view expectation,
                                    std::size_t n);
    /// The invalid-cast error "Argument {index + 1}: {value} is not of type {typeName} and cannot
    /// be used with the {name} function".
    static InterpreterError CastError(std::string_view name, std::string_view value, std::size_t index,
                                      std::string_view typeName);
    /// The invalid-cast error "{argument} argument {index + 1} does not contain only {typeName}
    /// values and cannot be used with the {name} function".
    static InterpreterError ArrayContentError(std::string_view name, std::string_view argument, std::size_t index,
                                              std::string_view typeName);

protected:
    /// An argument error "{Name} has been supplied {count} arguments, but expects {n} arguments"
    /// unless there are exactly `n` arguments.
    void EnsureArgumentCountIs(const Arguments& arguments, std::size_t n) const;
    /// As above with "expects at least {n} arguments" when there are fewer than `n`.
    void EnsureArgumentCountIsAtLeast(const Arguments& arguments, std::size_t n) const;
    /// The "at least" test with `min`, then "expects at most {max} arguments" above `max`.
    void EnsureArgumentCountIsBetween(const Arguments& arguments, std::size_t min, std::size_t max) const;

    /// The unevaluated argument at zero-based `index`; an argument error
    /// "Function {Name} is missing argument {index + 1}." when there is none.
    const ConstructPtr& GetArgument(const Arguments& arguments, std::size_t index) const;

    /// Evaluates argument `index` and requires a `T` (see `CastArgumentToType`).
    template <typename T>
    std::shared_ptr<T> GetTransformedArgument(const Arguments& arguments, std::size_t index) const {
        return CastArgumentToType<T>(GetArgument(arguments, index)->Transform(), index);
    }

    /// `value` as a `T`; otherwise an invalid-cast error "Argument {index + 1}: {value} is not of
    /// type {T} and cannot be used with the {Name} function".
    template <typename T>
    std::shared_ptr<T> CastArgumentToType(const LiteralPtr& value, std::size_t index) const {
        if (auto typed = LiteralAs<T>(value)) return typed;
        throw CastError(Name(), value->ToString(), index, T::TYPE_NAME);
    }

    /// Evaluates argument `index`, which must be an `Array`, evaluates each item and returns
    /// them when all are `T`s; otherwise an invalid-cast error "{argument text} argument
    /// {index + 1} does not contain only {T} values and cannot be used with the {Name} function".
    template <typename T>
    std::vector<std::shared_ptr<T>> GetTransformedArgumentArray(const Arguments& arguments, std::size_t index) const {
        const ConstructPtr& argument = GetArgument(arguments, index);
        auto array = CastArgumentToType<Array>(argument->Transform(), index);
        std::vector<std::shared_ptr<T>> items;
        items.reserve(array->Items().size());
        for (const ConstructPtr& item : *array) {
            auto typed = LiteralAs<T>(item->Transform());
            if (!typed) throw ArrayContentError(Name(), argument->ToString(), index, T::TYPE_NAME);
            items.push_back(std::move(typed));
        }
        return items;
    }

    /// `GetTransformedArgumentArray` for `Number` items, giving their decimal values.
    std::vector<engine::Decimal> GetTransformedArgumentDecimalArray(const Arguments& arguments, std::size_t index) const;
};

}  // namespace Ravelin::Interpreter
