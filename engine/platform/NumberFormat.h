#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Culture.h"

namespace engine {

class Decimal;

/// Writes decimals as text with the platform's numeric format strings. Decimal::ToString is the
/// usual entry; this class holds the machinery.
///
/// Standard formats: a letter with an optional precision of one or two digits: C (currency),
/// E/e (scientific, default 6 decimals), F (fixed), G/g (general; without precision every digit
/// and the scale's trailing zeros), N (grouped), P (percent). Rounding to a precision is half
/// away from zero on the exact decimal digits (2.675 with F2 gives 2.68). D, X, R and any other
/// letter are not valid for decimals: DecimalError FORMAT. Anything else, including a letter
/// followed by three or more digits, is a custom pattern: 0 and # digit places, '.' decimal
/// point, ',' group separator (or, right before the point, divide by 1000), % and ‰ scale and
/// write the symbol, E+0 / E-0 / e0 exponents, 'quoted' and "quoted" literals, \ escapes, and
/// up to three sections separated by ';' for positive, negative and zero values.
class NumberFormat {
public:
    /// `value` formatted with `format` under `culture`; an empty format is the general format.
    /// Throws DecimalError FORMAT for a standard format that does not apply to decimals.
    static std::string Format(const Decimal& value, std::string_view format, const Culture& culture);
};

}  // namespace engine
