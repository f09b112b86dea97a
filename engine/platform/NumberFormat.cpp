// Numeric format strings for decimals.
//
// Sections:
//   1. The digit buffer: a decimal as its significant digits and the position of the point
//   2. Standard formats (C, E, F, G, N, P)
//   3. Custom patterns
//
// The rules follow the platform's number formatting exactly, including its corners (which
// section formats a value that rounds to zero, when a decimal point is written, how group
// separators are placed), because designers' format strings were written against it.

#include "engine/platform/NumberFormat.h"

#include <cstdint>
#include <cstring>

#include "engine/platform/Decimal.h"

namespace engine {

namespace {

// ---------------------------------------------------------------------------------------------
// 1. The digit buffer
// ---------------------------------------------------------------------------------------------

/// value = 0.d1d2d3... * 10^scale; digits are ASCII and end with NUL. Zero has no digits.
struct NumberBuffer {
    // The largest coefficient, 79228162514264337593543950335, has 29 digits, so the digits and the
    // NUL fit.
    char digits[32];
    // Where the point lies relative to the first digit: 12.5 is "125" with scale 2, 0.05 is "5"
    // with scale -1.
    int scale = 0;
    bool negative = false;
};

/// Writes the decimal digits of `v` ending just before `end`; returns the first digit written.
/// With `width` the digits are zero-padded to that many.
char* WriteDigits(char* end, uint64_t v, int width = 0) {
    // Works from the last digit to the first. For v = 0 without a width nothing is written, which
    // is how zero gets its empty buffer.
    char* p = end;
    while (v != 0 || width > 0) {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
        --width;
    }
    return p;
}

// Trailing zeros survive: 12.50 becomes "1250" with scale 2, and 0.00 becomes no digits with scale
// -2, from which plain "G" can still write "0.00".
NumberBuffer ToBuffer(const Decimal& value) {
    NumberBuffer number;
    char text[40];
    char* end = text + sizeof text;
    char* first;
    if (value.CoefficientHigh() == 0) {
        first = WriteDigits(end, value.CoefficientLow());
    } else {
        // One 128-bit division, then 64-bit digit extraction.
        constexpr uint64_t TEN_TO_19 = 10'000'000'000'000'000'000ull;
        const unsigned __int128 c = (static_cast<unsigned __int128>(value.CoefficientHigh()) << 64) | value.CoefficientLow();
        const uint64_t head = static_cast<uint64_t>(c / TEN_TO_19);
        const uint64_t tail = static_cast<uint64_t>(c % TEN_TO_19);
        // The low part is padded to 19 digits, or its leading zeros would be lost:
        // 20000000000000000005 splits into 2 and 5, which would otherwise join as "25".
        first = WriteDigits(WriteDigits(end, tail, 19), head);
    }
    const int n = static_cast<int>(end - first);
    std::memcpy(number.digits, first, static_cast<size_t>(n));
    number.digits[n] = '\0';
    number.scale = n - value.Scale();
    number.negative = value.IsNegative();
    return number;
}

/// Keeps `pos` digits, rounding half away from zero on the next digit; drops trailing zeros.
/// A result of zero loses its sign.
void RoundNumber(NumberBuffer& number, int pos) {
    // `pos` may be zero or negative when the value is smaller than the last kept decimal. For 0.05
    // with one decimal it is 0 and the 5 still rounds up to 0.1; for 0.004 it is -1 and the result
    // is zero.
    char* dig = number.digits;
    int i = 0;
    while (i < pos && dig[i] != '\0') ++i;
    // The NUL compares below '5', so a number with no more than `pos` digits is never rounded up.
    if (i == pos && dig[i] >= '5') {
        while (i > 0 && dig[i - 1] == '9') --i;
        if (i > 0) {
            // The nines after this digit are cut off rather than turned into zeros: 1.296 to two
            // decimals becomes "13", and the writers pad it to 1.30.
            ++dig[i - 1];
        } else {
            // Nines all the way carry into a new leading digit: 9.96 to one decimal goes from
            // "996" with scale 1 to "1" with scale 2, which is 10.0.
            ++number.scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[i - 1] == '0') --i;
    }
    if (i == 0) {
        // -0.004 to two decimals therefore prints as "0.00" and takes the positive pattern. The
        // reset scale stops old leading zeros from being written.
        number.scale = 0;
        number.negative = false;
    }
    dig[i] = '\0';
}

// Writes the letter, the sign and at least `minDigits` digits: 5 with three digits and a positive
// sign gives "E+005". A negative sign is written whatever `positiveSign` says.
void AppendExponent(std::string& out, const Culture::NumberInfo& info, int value, char expChar, int minDigits,
                    bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += info.negativeSign;
        value = -value;
    } else if (positiveSign) {
        out += info.positiveSign;
    }
    char text[12];
    int n = 0;
    // Digits come out lowest first and are reversed when appended; the do-while gives exponent 0
    // its one digit.
    do {
        text[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < minDigits; ++i) out += '0';
    while (n > 0) out += text[--n];
}

// ---------------------------------------------------------------------------------------------
// 2. Standard formats
// ---------------------------------------------------------------------------------------------

/// Letter and precision of a standard format, or letter 0 for a custom pattern.
char ParseFormatSpecifier(std::string_view format, int& precision) {
    // -1 means no precision was given, which "G" treats differently from 0.
    precision = -1;
    if (format.empty()) return 'G';
    const char ch = format[0];
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
        size_t p = 1;
        int n = -1;
        if (p < format.size() && format[p] >= '0' && format[p] <= '9') {
            n = format[p++] - '0';
            if (p < format.size() && format[p] >= '0' && format[p] <= '9') n = n * 10 + (format[p++] - '0');
        }
        // The whole string must be used up: "N2" is a standard format, while "N123" and "C2x" have
        // characters left over and become custom patterns. A lone unknown letter such as "X" is
        // returned too, and AppendStandard rejects it.
        if (p == format.size()) {
            precision = n;
            return ch;
        }
    }
    return 0;
}

/// Integer digits (grouped when `groupSizes` is given), then the point and `decimals` digits.
void AppendFixed(std::string& out, const NumberBuffer& number, int decimals, const std::vector<int>* groupSizes,
                 const std::string& decimalSeparator, const std::string* groupSeparator) {
    // The number must already be rounded to `decimals`, since further digits are simply not
    // written. No sign is written either; that is left to the caller.
    int digPos = number.scale;
    const char* dig = number.digits;
    if (digPos > 0) {
        const int digLength = static_cast<int>(std::strlen(dig));
        if (groupSizes != nullptr && !groupSizes->empty()) {
            // Group boundaries counted from the point leftwards; the last size repeats and a
            // size of 0 ends the grouping.
            bool separatorAfter[128] = {};
            const std::vector<int>& sizes = *groupSizes;
            size_t sizeIndex = 0;
            int boundary = sizes[0];
            // For 1234567 and a size of 3 the boundaries 3 and 6 mark indexes 3 and 0, giving
            // 1,234,567. A boundary equal to the digit count is left out, so 123 gets no leading
            // separator.
            while (sizes[sizeIndex] > 0 && boundary < digPos && boundary < 128) {
                separatorAfter[digPos - boundary - 1] = true;
                if (sizeIndex + 1 < sizes.size()) ++sizeIndex;
                boundary += sizes[sizeIndex];
            }
            for (int i = 0; i < digPos; ++i) {
                // Rounding drops trailing zeros, so 1200 arrives as "12" with scale 4 and gets its
                // zeros back here.
                out += i < digLength ? dig[i] : '0';
                if (i < 128 && separatorAfter[i]) out += *groupSeparator;
            }
        } else {
            for (int i = 0; i < digPos; ++i) out += i < digLength ? dig[i] : '0';
        }
        // Moves on to the first fraction digit, or to the NUL when the integer part used them all.
        dig += digPos < digLength ? digPos : digLength;
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += decimalSeparator;
        if (digPos < 0) {
            // Zeros between the point and the first digit, capped at the decimals asked for: 0.05
            // with two decimals writes one zero and then the 5.
            const int zeros = -digPos < decimals ? -digPos : decimals;
            out.append(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        while (decimals > 0) {
            out += *dig != '\0' ? *dig++ : '0';
            --decimals;
        }
    }
}

// `digits` counts the digit before the point as well: 1234.5 with "E2" arrives as "123" with 3
// digits and gives 1.23E+003.
void AppendScientific(std::string& out, const NumberBuffer& number, int digits, const Culture::NumberInfo& info,
                      char expChar) {
    const char* dig = number.digits;
    out += *dig != '\0' ? *dig++ : '0';
    if (digits != 1) out += info.decimalSeparator;  // "E0" has no point
    while (--digits > 0) out += *dig != '\0' ? *dig++ : '0';
    // The buffer's point stands before the first digit and the written one after it, hence the
    // minus 1. Zero has no digits and gets exponent 0.
    const int e = number.digits[0] == '\0' ? 0 : number.scale - 1;
    AppendExponent(out, info, e, expChar, 3, true);
}

void AppendGeneral(std::string& out, const NumberBuffer& number, int maxDigits, const Culture::NumberInfo& info,
                   char expChar, bool suppressScientific) {
    int digPos = number.scale;
    bool scientific = false;
    // Scientific notation starts when the integer part needs more than `maxDigits` digits or more
    // than three zeros follow the point: 0.000123 (scale -3) stays as it is, 0.0000123 (scale -4)
    // becomes 1.23E-05, and 12345 with "G3" becomes 1.23E+04.
    if (!suppressScientific && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    const char* dig = number.digits;
    if (digPos > 0) {
        do {
            out += *dig != '\0' ? *dig++ : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // The second test is for a zero with decimals in plain "G": 0.00 has no digits and scale -2,
    // and the loop below writes its two zeros.
    if (*dig != '\0' || digPos < 0) {
        out += info.decimalSeparator;
        while (digPos < 0) {
            out += '0';
            ++digPos;
        }
        while (*dig != '\0') out += *dig++;
    }
    if (scientific) AppendExponent(out, info, number.scale - 1, expChar, 2, true);
}

// The culture's pattern number is the index into these tables, so the order of the entries
// matters.
constexpr const char* POSITIVE_CURRENCY[] = {"$#", "#$", "$ #", "# $"};
constexpr const char* NEGATIVE_CURRENCY[] = {"($#)", "-$#", "$-#", "$#-", "(#$)", "-#$", "#-$", "#$-", "-# $",
                                             "-$ #", "# $-", "$ #-", "$ -#", "#- $", "($ #)", "(# $)", "$- #"};
constexpr const char* POSITIVE_PERCENT[] = {"# %", "#%", "%#", "% #"};
constexpr const char* NEGATIVE_PERCENT[] = {"-# %", "-#%", "-%#", "%-#", "%#-", "#-%",
                                            "#%-", "-% #", "# %-", "% #-", "% -#", "#- %"};
constexpr const char* NEGATIVE_NUMBER[] = {"(#)", "-#", "- #", "#-", "# -"};

// The table's length is deduced, so the range check follows when entries are added; an index
// outside the table picks the first pattern.
template <size_t N>
const char* PickPattern(const char* const (&patterns)[N], int index) {
    return patterns[index >= 0 && static_cast<size_t>(index) < N ? index : 0];
}

// The separators and symbol of a currency or percent pattern.
struct PatternStyle {
    // These pointers borrow from the culture's number info and are valid for the call that formats
    // the number.
    const std::vector<int>* groupSizes;
    const std::string* decimalSeparator;
    const std::string* groupSeparator;
    char symbolMark;  // the pattern's placeholder for the symbol: '$' or '%'
    const std::string* symbol;
};

// Writes a culture pattern such as "-$#" or "# %": '#' is the number, '-' the negative sign.
void AppendPattern(std::string& out, NumberBuffer& number, int precision, const char* pattern, const PatternStyle& style,
                   const Culture::NumberInfo& info) {
    // The sign comes from the pattern, so the caller must have chosen it from `number.negative`
    // after rounding.
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (*p == '#') {
            AppendFixed(out, number, precision, style.groupSizes, *style.decimalSeparator, style.groupSeparator);
        } else if (*p == '-') {
            out += info.negativeSign;
        } else if (*p == style.symbolMark) {
            out += *style.symbol;
        } else {
            out += *p;
        }
    }
}

// The cases share an order: settle the precision, round, then look at the sign. Rounding clears
// the sign of a result of zero, so testing it earlier would write "-0.00" for -0.004.
void AppendStandard(std::string& out, NumberBuffer& number, char format, int precision, const Culture::NumberInfo& info) {
    switch (format) {
        case 'C':
        case 'c': {
            if (precision < 0) precision = info.currencyDecimalDigits;
            // `scale` is the number of integer digits, so this keeps those plus the decimals:
            // 123.456 with "C2" keeps 3 + 2 digits, "12346".
            RoundNumber(number, number.scale + precision);
            const char* pattern = number.negative ? PickPattern(NEGATIVE_CURRENCY, info.currencyNegativePattern)
                                                  : PickPattern(POSITIVE_CURRENCY, info.currencyPositivePattern);
            AppendPattern(out, number, precision, pattern, {&info.currencyGroupSizes, &info.currencyDecimalSeparator,
                                                            &info.currencyGroupSeparator, '$', &info.currencySymbol},
                          info);
            return;
        }
        case 'F':
        case 'f':
            if (precision < 0) precision = info.numberDecimalDigits;
            RoundNumber(number, number.scale + precision);
            if (number.negative) out += info.negativeSign;
            AppendFixed(out, number, precision, nullptr, info.decimalSeparator, nullptr);
            return;
        case 'N':
        case 'n': {
            if (precision < 0) precision = info.numberDecimalDigits;
            RoundNumber(number, number.scale + precision);
            // The culture has a pattern for negative numbers alone; others are written bare.
            const char* pattern = number.negative ? PickPattern(NEGATIVE_NUMBER, info.numberNegativePattern) : "#";
            for (const char* p = pattern; *p != '\0'; ++p) {
                switch (*p) {
                    case '#':
                        AppendFixed(out, number, precision, &info.groupSizes, info.decimalSeparator, &info.groupSeparator);
                        break;
                    case '-': out += info.negativeSign; break;
                    default: out += *p; break;
                }
            }
            return;
        }
        case 'E':
        case 'e':
            if (precision < 0) precision = 6;
            // The precision counts digits after the point; the leading digit is one more.
            ++precision;
            RoundNumber(number, precision);
            if (number.negative) out += info.negativeSign;
            AppendScientific(out, number, precision, info, format);
            return;
        case 'G':
        case 'g': {
            bool rounding = true;
            // "G0" and plain "G" both end up with 29 digits but differ: "G0" still rounds, which
            // trims zeros and permits an exponent. So 1.50 gives "1.50" with "G" and "1.5" with
            // "G0", and 0.0000001 gives "0.0000001" and "1E-07".
            if (precision < 1) {
                if (precision == -1) {
                    // Plain "G" keeps every digit, trailing zeros of the scale included.
                    rounding = false;
                    // Without the rounding step nothing else would clear the sign of a negative
                    // zero.
                    if (number.digits[0] == '\0') number.negative = false;
                }
                precision = 29;
            }
            if (rounding) RoundNumber(number, precision);
            if (number.negative) out += info.negativeSign;
            // The exponent letter follows the case of the format: 'G' gives 'E' and 'g' gives 'e'.
            AppendGeneral(out, number, precision, info, static_cast<char>(format - ('G' - 'E')), !rounding);
            return;
        }
        case 'P':
        case 'p': {
            if (precision < 0) precision = info.percentDecimalDigits;
            // Multiplies by 100 by moving the point, before rounding, so the precision applies to
            // the percentage: 0.12345 with "P1" becomes 12.3.
            number.scale += 2;
            RoundNumber(number, number.scale + precision);
            const char* pattern = number.negative ? PickPattern(NEGATIVE_PERCENT, info.percentNegativePattern)
                                                  : PickPattern(POSITIVE_PERCENT, info.percentPositivePattern);
            AppendPattern(out, number, precision, pattern, {&info.percentGroupSizes, &info.percentDecimalSeparator,
                                                            &info.percentGroupSeparator, '%', &info.percentSymbol},
                          info);
            return;
        }
        default:
            throw DecimalError(DecimalError::Kind::FORMAT, "Format specifier was invalid.");
    }
}

// ---------------------------------------------------------------------------------------------
// 3. Custom patterns
// ---------------------------------------------------------------------------------------------

constexpr std::string_view PER_MILLE = "\xE2\x80\xB0";  // U+2030

// `at` must not lie past the end, where substr throws; the callers check it in their loop
// conditions.
bool IsPerMille(std::string_view format, size_t at) { return format.substr(at, PER_MILLE.size()) == PER_MILLE; }

/// Steps `src` past a literal of a custom pattern that began with `opener` (just read): a
/// quoted run up to its closing quote, or the one character after a backslash.
void SkipLiteral(std::string_view format, size_t& src, char opener) {
    if (opener == '\\') {
        // One byte is enough even for a multi-byte character, because its remaining bytes match no
        // pattern character.
        if (src < format.size() && format[src] != '\0') ++src;
        return;
    }
    // The increment in the condition also steps over the closing quote; an unclosed quote runs to
    // the end of the pattern.
    while (src < format.size() && format[src] != '\0' && format[src++] != opener) {
    }
}

/// Start of section `section` (0 positive, 1 negative, 2 zero); 0 when the pattern has no such
/// section or it is empty.
size_t FindSection(std::string_view format, int section) {
    // A result of 0 doubles as the fallback to the first section, which AppendCustom recognizes
    // when it decides whether to write the sign.
    if (section == 0) return 0;
    size_t src = 0;
    for (;;) {
        if (src >= format.size()) return 0;
        const char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
            case '\\':
                SkipLiteral(format, src, ch);
                break;
            case ';':
                // For "0;;z", section 1 is empty and yields 0, while section 2 starts at the 'z'.
                // Separators inside quotes or after a backslash are skipped above and do not
                // count.
                if (--section != 0) break;
                if (src < format.size() && format[src] != '\0' && format[src] != ';') return src;
                return 0;
            case '\0':
                return 0;
            default:
                break;
        }
    }
}

/// Length of the UTF-8 sequence starting with `lead` (1 for anything unexpected).
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Works in two passes over the chosen section: the first counts placeholders, finds the scaling
// and rounds, and the second writes the text. Both must agree on which characters are literals and
// which zeros belong to an exponent.
void AppendCustom(std::string& out, NumberBuffer& number, std::string_view format, const Culture::NumberInfo& info) {
    char* dig = number.digits;
    size_t section = FindSection(format, dig[0] == '\0' ? 2 : number.negative ? 1 : 0);

    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount = 0, scaleAdjust;
    bool scientific, thousandSeps;
    // Runs at most twice: a number that rounds to zero may switch section, and on the second round
    // it has no digits left and takes the branch that ends the loop.
    for (;;) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        size_t src = section;
        while (src < format.size() && format[src] != '\0' && format[src] != ';') {
            if (IsPerMille(format, src)) {
                scaleAdjust += 3;
                src += PER_MILLE.size();
                continue;
            }
            const char ch = format[src++];
            switch (ch) {
                case '#': ++digitCount; break;
                case '0':
                    // firstDigit is the index of the first '0' placeholder and lastDigit one past
                    // the last. They bound the positions where a zero is written even without a
                    // digit.
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma before the first placeholder or after the point has no effect.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            // Adjacent commas add up: "0,," counts two and divides by a million if
                            // they stand right before the point or the end.
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            // An earlier comma with placeholders after it meant grouping. In
                            // "#,##0," the first comma groups and the last one scales, so 1234567
                            // gives 1,235.
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%': scaleAdjust += 2; break;
                case '\'':
                case '"':
                case '\\':
                    SkipLiteral(format, src, ch);
                    break;
                case 'E':
                case 'e':
                    // An 'E' is an exponent when a '0' follows, directly or after a sign;
                    // otherwise it is plain text. Its zeros are skipped here so that they do not
                    // count as digit placeholders.
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default: break;
            }
        }
        // Without a point, the decimals begin after the last placeholder.
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;  // "0," divides by a thousand
            else
                thousandSeps = true;
        }
        if (dig[0] != '\0') {
            number.scale += scaleAdjust;
            // Scientific output keeps one digit per placeholder. Otherwise the integer digits are
            // kept plus one digit per decimal placeholder: 1234.567 with "0.00" gives 4 + 3 - 1 =
            // 6, so "123457".
            const int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, pos);
            if (dig[0] == '\0') {
                // Rounded to zero: the zero section, if there is one, formats it.
                const size_t zeroSection = FindSection(format, 2);
                // With "0.00;(0.00);zero", -0.004 starts in the second section, rounds to nothing
                // and is written as "zero". The new section has its own placeholders, so the
                // counting starts again.
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            // A zero such as 0.00 arrives with scale -2, which would distort the digit positions
            // below.
            number.scale = 0;
        }
        break;
    }

    // Both become positions relative to the point, the scale that digPos uses: 1 is the units
    // digit, 0 the first decimal, -1 the second. For "#,##0.00#" they are 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        // The digits fill the placeholders one for one, and the exponent makes up the difference:
        // 12345 with "0.00E+0" gives 1.23E+4.
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        // Positive: integer digits without a placeholder, such as 2 for 1234 with "00". Negative:
        // placeholders passed before the first digit, such as -2 for 5 with "000", or for 0.05
        // with "0.00".
        adjust = number.scale - decimalPos;
    }

    // Positions (counted in digits left of the point) after which a group separator goes.
    std::vector<int> separatorAt;
    if (thousandSeps && !info.groupSeparator.empty() && !info.groupSizes.empty()) {
        const std::vector<int>& sizes = info.groupSizes;
        size_t sizeIndex = 0;
        int total = sizes[0];
        int groupSize = total;
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        // Forced zeros are grouped too: 5 with "0,000" has one digit but counts as four and gives
        // 0,005.
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        // 1234567 with a size of 3 gives the positions 3 and 6. The last size repeats, and a size
        // of 0 stops the loop.
        while (numDigits > total && groupSize != 0) {
            separatorAt.push_back(total);
            if (sizeIndex + 1 < sizes.size()) groupSize = sizes[++sizeIndex];
            total += groupSize;
        }
    }
    // Digits are written from the left, so the highest position is used first.
    int separatorIndex = static_cast<int>(separatorAt.size()) - 1;
    auto appendDigitAndSeparator = [&](char digit) {
        out += digit;
        // digPos still belongs to the digit just written, so callers must lower it after this
        // call: with a separator at 3, the digit at position 4 gets it.
        if (separatorIndex >= 0 && digPos > 1 && digPos == separatorAt[static_cast<size_t>(separatorIndex)] + 1) {
            out += info.groupSeparator;
            --separatorIndex;
        }
    };

    // A negative section of its own must show the sign in its text, so the sign is added for the
    // first section alone.
    if (number.negative && section == 0) out += info.negativeSign;

    bool decimalWritten = false;
    const char* cur = dig;
    size_t src = section;
    while (src < format.size() && format[src] != '\0' && format[src] != ';') {
        if (IsPerMille(format, src)) {
            out += info.perMilleSymbol;
            src += PER_MILLE.size();
            continue;
        }
        const char ch = format[src++];
        // The point triggers this as well, so 12.5 with ".00" writes its 12 before the point and
        // gives 12.50.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: the first placeholder writes them all.
            while (adjust > 0) {
                appendDigitAndSeparator(*cur != '\0' ? *cur++ : '0');
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit;
                if (adjust < 0) {
                    ++adjust;
                    // No digit exists for this placeholder yet: a zero is written from the first
                    // '0' placeholder on, and '#' before it leaves nothing.
                    digit = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros continue up to the last '0' placeholder: 2.5
                    // gives "2.50" with "0.00" and "2.5" with "0.0#".
                    digit = *cur != '\0' ? *cur++ : digPos > lastDigit ? '0' : '\0';
                }
                if (digit != '\0') appendDigitAndSeparator(digit);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;  // repeated points are not echoed
                // The point needs a '0' placeholder after it or a digit still to write: 5 with
                // "0.#" gives "5", with "0.0" it gives "5.0".
                if (lastDigit < 0 || (decimalPos < digitCount && *cur != '\0')) {
                    out += info.decimalSeparator;
                    decimalWritten = true;
                }
                break;
            case '%': out += info.percentSymbol; break;
            case ',': break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != '\0' && format[src] != ch) out += format[src++];
                if (src < format.size() && format[src] != '\0') ++src;
                break;
            case '\\':
                if (src < format.size() && format[src] != '\0') {
                    // The whole character is copied at once. If the pattern ends inside it, substr
                    // clamps the copy and the loop condition handles a `src` past the end.
                    const size_t n = Utf8Length(static_cast<unsigned char>(format[src]));
                    out.append(format.substr(src, n));
                    src += n;
                }
                break;
            case 'E':
            case 'e': {
                if (scientific) {
                    bool positiveSign = false;
                    int minDigits = 0;
                    // minDigits ends up as the number of zeros: here the first is counted at once,
                    // while after a sign the loop below counts them all, so "E+00" gives 2.
                    if (src < format.size() && format[src] == '0') {
                        ++minDigits;  // "E0" is "E-0"
                    } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                        positiveSign = true;
                    } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                    } else {
                        // Another 'E' in the section is the exponent; this one is text.
                        out += ch;
                        break;
                    }
                    while (++src < format.size() && format[src] == '0') ++minDigits;
                    if (minDigits > 10) minDigits = 10;
                    // decimalPos digits stand before the point: 12345 with "000.0E+0" gives
                    // 123.5E+2, since 5 - 3 = 2.
                    const int exponent = dig[0] == '\0' ? 0 : number.scale - decimalPos;
                    AppendExponent(out, info, exponent, ch, minDigits, positiveSign);
                    // The exponent is written once; a later "E+0" is echoed as text, zeros
                    // included, because the counting pass gave those zeros no digits.
                    scientific = false;
                } else {
                    out += ch;
                    if (src < format.size()) {
                        if (format[src] == '+' || format[src] == '-') out += format[src++];
                        while (src < format.size() && format[src] == '0') out += format[src++];
                    }
                }
                break;
            }
            default: out += ch; break;
        }
    }
}

}  // namespace

std::string NumberFormat::Format(const Decimal& value, std::string_view format, const Culture& culture) {
    const Culture::NumberInfo& info = culture.Numbers();
    // A local copy, because both writers round and rescale it in place.
    NumberBuffer number = ToBuffer(value);
    std::string out;
    int precision;
    // An empty format counts as "G"; "0.00" yields letter 0 and goes to the custom writer.
    const char letter = ParseFormatSpecifier(format, precision);
    if (letter != 0)
        AppendStandard(out, number, letter, precision, info);
    else
        AppendCustom(out, number, format, info);
    return out;
}

}  // namespace engine
