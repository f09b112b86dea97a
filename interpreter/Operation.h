#pragma once

#include <memory>
#include <string>

#include "interpreter/IConstruct.h"
#include "interpreter/Operator.h"

namespace Ravelin::Interpreter {

/// One two-operand operation of a formula: left value, operator, right value, and the weight
/// (precedence) the parser gives it while building the tree.
class Operation final : public IConstruct {
public:
    /// Weight of an operation the parser has not weighted yet.
    static constexpr int PrecedenceUndefined = -1;

    /// An empty operation (no operands, no operator, weight undefined).
    Operation() = default;
    /// An operation of `leftValue`, `op` and `rightValue`; each is required (argument-null error).
    Operation(ConstructPtr leftValue, std::shared_ptr<const Operator> op, ConstructPtr rightValue);

    const ConstructPtr& LeftValue() const noexcept { return leftValue; }
    /// Sets the left operand; null is rejected with an argument-null error.
    void SetLeftValue(ConstructPtr value);
    const std::shared_ptr<const Operator>& GetOperator() const noexcept { return op; }
    /// Sets the operator; null is rejected with an argument-null error.
    void SetOperator(std::shared_ptr<const Operator> value);
    const ConstructPtr& RightValue() const noexcept { return rightValue; }
    /// Sets the right operand; null is rejected with an argument-null error.
    void SetRightValue(ConstructPtr value);

    int Precedence() const noexcept { return precedence; }
    /// Sets the weight; a negative one is rejected with an argument error whose message is the
    /// number.
    void SetPrecedence(int value);
    /// True once a weight has been set.
    bool PrecedenceIsSet() const noexcept { return precedence != PrecedenceUndefined; }

    /// The operator applied to the unevaluated operands.
    LiteralPtr Transform() override;
    /// Left text, blank, operator token, blank, right text.
    std::string ToString() const override;

private:
    ConstructPtr leftValue;
    std::shared_ptr<const Operator> op;
    ConstructPtr rightValue;
    int precedence = PrecedenceUndefined;
};

}  // namespace Ravelin::Interpreter
