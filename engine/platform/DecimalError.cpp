/*
 * Supplies the three ready-made errors, each pairing a kind with its fixed message; callers throw
 * the returned value, as the factories themselves throw nothing.
 */
#include "engine/platform/DecimalError.h"

namespace engine {

DecimalError DecimalError::Overflow() {
    return DecimalError(Kind::OVERFLOW, "Value was either too large or too small for a Decimal.");
}

DecimalError DecimalError::DivideByZero() {
    return DecimalError(Kind::DIVIDE_BY_ZERO, "Attempted to divide by zero.");
}

DecimalError DecimalError::Format() {
    return DecimalError(Kind::FORMAT, "Input string was not in a correct format.");
}

}  // namespace engine
