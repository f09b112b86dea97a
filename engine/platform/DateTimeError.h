#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Failure of a date operation: text that is not a date (or an invalid date format string), or a
/// result outside the years 1 to 9999.
///
/// Kept in the platform layer; the expression interpreter translates it into its own format and
/// out-of-range errors.
class DateTimeError : public std::runtime_error {
public:
    /// What went wrong.
    enum class Kind {
        FORMAT,        ///< unparsable date text or invalid date format string
        OUT_OF_RANGE,  ///< date or date arithmetic outside 0001-01-01 .. 9999-12-31T23:59:59.9999999
    };

    /// Creates an error of `kind` with the message `message`.
    DateTimeError(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}

    /// The kind given at construction.
    Kind GetKind() const noexcept { return kind; }

private:
    Kind kind;
};

}  // namespace engine
