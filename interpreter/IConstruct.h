#pragma once

#include <memory>
#include <string>

namespace Ravelin::Interpreter {

class Literal;

/// An evaluated value; literals are immutable and shared.
using LiteralPtr = std::shared_ptr<Literal>;

/// What a construct is, so that the compiled form of a formula can read a value without asking
/// the type system at every step. Only the five value classes of the language have their own kind;
/// everything else (variables, operations, calls, expressions, a host's own constructs) is OTHER.
enum class ConstructKind : unsigned char { OTHER, NUMBER, BOOLEAN, TEXT, DATE_TIME, ARRAY };

/// Anything that can be evaluated: literals, variables, operations, function calls and
/// expressions. Constructs form a directed acyclic graph with shared ownership: one `Variable`
/// stands for every occurrence of its name, and reserved-word values and operators are shared
/// by all formulas.
class IConstruct {
public:
    virtual ~IConstruct() = default;

    /// The construct's kind; OTHER unless it is a `Number`, `Boolean`, `Text`, `DateTime` or
    /// `Array`.
    ConstructKind Kind() const noexcept { return kind; }

    /// Evaluates the construct and returns its value (a literal returns itself). Failures raise
    /// `InterpreterError`.
    virtual LiteralPtr Transform() = 0;

    /// The construct's text, as used in error messages.
    virtual std::string ToString() const = 0;

protected:
    IConstruct() noexcept = default;
    /// For the value classes, which are final, so that their kind names their exact class.
    explicit IConstruct(ConstructKind kind) noexcept : kind(kind) {}
    IConstruct(const IConstruct&) = default;
    IConstruct& operator=(const IConstruct&) = default;

private:
    ConstructKind kind = ConstructKind::OTHER;
};

/// Shared handle of a construct.
using ConstructPtr = std::shared_ptr<IConstruct>;

}  // namespace Ravelin::Interpreter
