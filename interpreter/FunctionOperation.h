#pragma once

#include <memory>
#include <string>

#include "interpreter/Function.h"
#include "interpreter/IConstruct.h"

namespace Ravelin::Interpreter {

/// A call of a built-in function with its unevaluated arguments.
class FunctionOperation final : public IConstruct {
public:
    /// A call of `function` (required; argument-null error) with `arguments`.
    FunctionOperation(std::shared_ptr<const Function> function, Arguments arguments);

    const std::shared_ptr<const Function>& GetFunction() const noexcept { return function; }
    const Arguments& GetArguments() const noexcept { return arguments; }

    /// The function applied to the arguments; it evaluates those it needs.
    LiteralPtr Transform() override { return function->Execute(arguments); }
    /// The function's name followed by "()".
    std::string ToString() const override { return function->ToString(); }

private:
    std::shared_ptr<const Function> function;
    Arguments arguments;
};

}  // namespace Ravelin::Interpreter
