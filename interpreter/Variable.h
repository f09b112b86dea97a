#pragma once

#include <memory>
#include <string>

#include "engine/platform/Decimal.h"
#include "interpreter/IConstruct.h"

namespace Ravelin::Interpreter {

/// A named value that the host sets before executing a formula. One `Variable` stands for every
/// occurrence of its name in a formula; its value stays set until replaced.
class Variable final : public IConstruct {
public:
    /// A variable called `name`, without value. An empty name is rejected with an
    /// argument-null error naming the parameter "Name".
    explicit Variable(std::string name);

    /// The name as written at its first occurrence.
    const std::string& Name() const noexcept { return name; }
    /// The value's construct; null while unset.
    const ConstructPtr& Value() const noexcept { return construct; }
    /// Sets the value (usually a literal such as `Number::FromInt32(level)`). A null value is
    /// rejected with an argument-null error.
    void SetValue(ConstructPtr value);
    /// Sets the value to a `Number` of `value`, as `SetValue(Number::Create(value))` would, but
    /// without allocating when the variable already holds a `Number` that nothing else shares:
    /// a host that sets the same variable before every execution (a level number) allocates only
    /// the first time.
    void SetNumber(engine::Decimal value);

    /// Evaluates the value; an invalid-operation error "Variable {name} has not been set" when
    /// there is none.
    LiteralPtr Transform() override;
    /// The name, ": " and the value's text (nothing after ": " while unset).
    std::string ToString() const override;

private:
    std::string name;
    ConstructPtr construct;
};

}  // namespace Ravelin::Interpreter
