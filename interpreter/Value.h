#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"
#include "engine/platform/Decimal.h"
#include "interpreter/Boolean.h"
#include "interpreter/DateTime.h"
#include "interpreter/IConstruct.h"
#include "interpreter/Literal.h"
#include "interpreter/Number.h"

namespace Ravelin::Interpreter {

/// A value on the evaluation stack of a compiled formula: numbers, truth values and dates are
/// held by value, texts, arrays and a host's own literal classes through the literal that holds
/// them. Trivially copied, never allocates.
///
/// `literal` also remembers which literal object a value is, so that a formula that yields a
/// constant or a variable's value hands out that very object, as evaluating the tree does
/// ("true" is always the one shared `Boolean`).
struct Value {
    /// How far `literal` can be trusted for a number, truth value or date.
    enum class Origin : unsigned char {
        NONE,      ///< a result of an operation: no literal object yet
        STABLE,    ///< a literal kept alive for the whole execution
        BORROWED,  ///< a variable's value: valid unless host code ran since it was read
    };

    ConstructKind kind = ConstructKind::NUMBER;  ///< OTHER: a literal class of the host's own
    Origin origin = Origin::NONE;
    bool boolean = false;
    int64_t ticks = 0;                 ///< a date's instant; for a RANDOM_GROUP argument its rounded integer
    engine::Decimal number;
    const Literal* literal = nullptr;  ///< always set for TEXT, ARRAY and OTHER

    static Value OfNumber(const engine::Decimal& value) noexcept {
        Value v;
        v.number = value;
        return v;
    }
    static Value OfBoolean(bool value) noexcept {
        Value v;
        v.kind = ConstructKind::BOOLEAN;
        v.boolean = value;
        return v;
    }
    static Value OfDate(const engine::DateTime& value) noexcept {
        Value v;
        v.kind = ConstructKind::DATE_TIME;
        v.ticks = value.Ticks();
        return v;
    }
    /// The value of `literal`, which must outlive the value for TEXT, ARRAY and OTHER.
    static Value Of(const Literal& literal, Origin origin) noexcept {
        Value v;
        v.Read(literal, origin);
        return v;
    }
    /// Makes this the value of `literal`, in place.
    void Read(const Literal& literal, Origin from) noexcept {
        kind = literal.Kind();
        origin = from;
        this->literal = &literal;
        switch (kind) {
            case ConstructKind::NUMBER: number = engine::Decimal::CopyByWords(static_cast<const Number&>(literal).Value()); break;
            case ConstructKind::BOOLEAN: boolean = static_cast<const Boolean&>(literal).Value(); break;
            case ConstructKind::DATE_TIME: ticks = static_cast<const DateTime&>(literal).Value().Ticks(); break;
            default: break;
        }
    }

    engine::DateTime Date() const { return engine::DateTime(ticks); }
    /// The text of a TEXT value.
    const std::string& TextValue() const noexcept;

    /// The class name used in messages ("Number", "Boolean", "Text", "DateTime", "Array" or the
    /// host literal's own).
    std::string_view TypeName() const noexcept;
    /// The text the literal of this value gives, as error messages quote it.
    std::string ToString() const;
    /// The literal of this value: the very object it was read from when that is known and still
    /// valid (`borrowedValid`: no host code ran since variables were read), otherwise a new one.
    LiteralPtr ToLiteral(bool borrowedValid) const;
};

}  // namespace Ravelin::Interpreter
