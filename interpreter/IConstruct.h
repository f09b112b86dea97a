#pragma once

#include <memory>
#include <string>

namespace Ravelin::Interpreter {

class Literal;

/// An evaluated value; literals are immutable and shared.
using LiteralPtr = std::shared_ptr<Literal>;

/// Anything that can be evaluated: literals, variables, operations, function calls and
/// expressions. Constructs form a directed acyclic graph with shared ownership: one `Variable`
/// stands for every occurrence of its name, and reserved-word values and operators are shared
/// by all formulas.
class IConstruct {
public:
    virtual ~IConstruct() = default;

    /// Evaluates the construct and returns its value (a literal returns itself). Failures raise
    /// `InterpreterError`.
    virtual LiteralPtr Transform() = 0;

    /// The construct's text, as used in error messages.
    virtual std::string ToString() const = 0;
};

/// Shared handle of a construct.
using ConstructPtr = std::shared_ptr<IConstruct>;

}  // namespace Ravelin::Interpreter
