#pragma once

#include <memory>
#include <string_view>

#include "interpreter/IConstruct.h"

namespace Ravelin::Interpreter {

/// A value of the language: `Number`, `Boolean`, `Text`, `DateTime` or `Array`.
///
/// Literals are immutable; every operation creates a new one. They must be owned by a
/// `std::shared_ptr` (create them with `std::make_shared`), because evaluating a literal returns
/// a shared handle to itself.
class Literal : public IConstruct, public std::enable_shared_from_this<Literal> {
public:
    /// The literal itself.
    LiteralPtr Transform() override;

    /// The class name used in messages: "Number", "Boolean", "Text", "DateTime" or "Array".
    virtual std::string_view TypeName() const noexcept = 0;

    /// True only for a literal of the same class that compares equal (an `Array` equals only
    /// itself).
    virtual bool Equals(const Literal& other) const = 0;

protected:
    Literal() noexcept = default;
    explicit Literal(ConstructKind kind) noexcept : IConstruct(kind) {}
};

/// `literal` as a `T` when it is one, otherwise null.
template <typename T>
std::shared_ptr<T> LiteralAs(const LiteralPtr& literal) {
    // The value classes are final and carry their kind, so the kind alone decides.
    if constexpr (requires { T::KIND; }) {
        if (literal && literal->Kind() == T::KIND) return std::static_pointer_cast<T>(literal);
        return nullptr;
    } else {
        return std::dynamic_pointer_cast<T>(literal);
    }
}

}  // namespace Ravelin::Interpreter
