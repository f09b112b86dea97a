#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "interpreter/IConstruct.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Literal.h"

namespace Ravelin::Interpreter {

/// A two-operand operator of the language. Operators receive their operands unevaluated and
/// decide themselves which to evaluate and in which order. One instance of each operator class
/// is shared by all formulas; operators hold no state.
class Operator {
public:
    virtual ~Operator() = default;

    /// The operator's text in formulas ("+", "<=", "AND", ...).
    virtual std::string_view Token() const noexcept = 0;
    /// Evaluates the operation on the unevaluated operands; failures raise `InterpreterError`.
    virtual LiteralPtr Execute(const ConstructPtr& argument1, const ConstructPtr& argument2) const = 0;
    /// The operator's text.
    std::string ToString() const { return std::string(Token()); }

    /// The invalid-operation error for operands of an unsupported pairing: `requirement` (such as
    /// "Add operator requires arguments of type Number, DateTime or Text.") followed by
    /// " Argument types are {left} {right}." with the operands' type names.
    static InterpreterError TypePairError(std::string_view requirement, std::string_view left, std::string_view right);
    /// The invalid-cast error "{value} construct is not of type {typeName} and cannot be used
    /// with the {token} operator".
    static InterpreterError CastError(std::string_view value, std::string_view typeName, std::string_view token);

protected:
    /// Evaluates `construct` and requires a `T`, as `CastConstructToType`.
    template <typename T>
    std::shared_ptr<T> GetTransformedConstruct(const ConstructPtr& construct) const {
        return CastConstructToType<T>(construct->Transform());
    }

    /// `value` as a `T`; otherwise an invalid-cast error "{value} construct is not of type {T}
    /// and cannot be used with the {token} operator".
    template <typename T>
    std::shared_ptr<T> CastConstructToType(const LiteralPtr& value) const {
        if (auto typed = LiteralAs<T>(value)) return typed;
        throw CastError(value->ToString(), T::TYPE_NAME, Token());
    }

    /// TypePairError with the type names of `left` and `right`.
    static InterpreterError TypePairError(std::string_view requirement, const Literal& left, const Literal& right) {
        return TypePairError(requirement, left.TypeName(), right.TypeName());
    }
};

}  // namespace Ravelin::Interpreter
