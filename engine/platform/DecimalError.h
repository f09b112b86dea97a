#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Failure of a decimal operation: arithmetic overflow, division by zero, or text that is not a
/// number (or a format string that is not valid for decimals).
///
/// The platform layer keeps its own error type so that it depends on nothing above it; the
/// expression interpreter catches it and raises its own error of the matching kind, keeping
/// `what()` as the message when it has no better one.
class DecimalError : public std::runtime_error {
public:
    /// What went wrong.
    enum class Kind {
        OVERFLOW,        ///< result or converted value outside ±79228162514264337593543950335
        DIVIDE_BY_ZERO,  ///< divisor of / or % is zero
        FORMAT,          ///< unparsable text, or a numeric format string invalid for decimals
    };

    /// Creates an error of `kind` with the message `message`.
    DecimalError(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}

    /// The kind given at construction.
    Kind GetKind() const noexcept { return kind; }

    /// Error with the standard overflow message ("Value was either too large or too small for a Decimal.").
    static DecimalError Overflow();
    /// Error with the standard divide-by-zero message ("Attempted to divide by zero.").
    static DecimalError DivideByZero();
    /// Error with the standard format message ("Input string was not in a correct format.").
    static DecimalError Format();

private:
    Kind kind;
};

}  // namespace engine
