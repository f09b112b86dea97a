// libFuzzer target: the decimal parser under every culture, then the numeric and date format
// strings. Input: the text to parse, optionally followed by a newline and a format string.
//
// Beyond "no crash, no sanitizer report" it checks that the general format round-trips: a parsed
// value written with ToString parses back to the same value with the same scale.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Culture.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Decimal.h"

using engine::Culture;
using engine::DateTime;
using engine::DateTimeError;
using engine::Decimal;
using engine::DecimalError;

namespace {

constexpr const char* FORMATS[] = {"", "G", "G3", "N2", "F0", "E", "C", "P1", "#,##0.00;(0.00);zero", "0.###E+00", "00%"};

void Check(bool condition) {
    if (!condition) std::abort();
}

void Exercise(const Decimal& value, std::string_view format, const Culture& culture) {
    const std::string general = value.ToString(culture);
    const Decimal back = Decimal::Parse(general, culture);
    Check(back == value);
    Check(back.Scale() == value.Scale());
    for (const char* f : FORMATS) (void)value.ToString(f, culture);
    try {
        (void)value.ToString(format, culture);
    } catch (const DecimalError& e) {
        Check(e.GetKind() == DecimalError::Kind::FORMAT);
    }
    // Arithmetic with itself and a few neighbours: only the documented errors may come out.
    for (const Decimal& other : {value, Decimal(3), Decimal::Parse("0.7", Culture::Invariant())}) {
        for (int op = 0; op < 5; ++op) {
            try {
                switch (op) {
                    case 0: (void)(value + other); break;
                    case 1: (void)(value - other); break;
                    case 2: (void)(value * other); break;
                    case 3: (void)(value / other); break;
                    default: (void)(value % other); break;
                }
            } catch (const DecimalError& e) {
                Check(e.GetKind() != DecimalError::Kind::FORMAT);
            }
        }
    }
    (void)value.ToDouble();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string_view text = input.substr(0, newline);
    const std::string_view format = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    for (const Culture* culture : {&Culture::Invariant(), &Culture::EnUs(), &Culture::DeDe()}) {
        try {
            Exercise(Decimal::Parse(text, *culture), format, *culture);
        } catch (const DecimalError& e) {
            Check(e.GetKind() != DecimalError::Kind::DIVIDE_BY_ZERO);
            Check(!Decimal::TryParse(text, *culture).has_value());
        }
        if (const auto date = DateTime::TryParse(text, *culture)) {
            (void)date->ToString(*culture);
            try {
                (void)date->ToString(format, *culture);
            } catch (const DateTimeError& e) {
                Check(e.GetKind() == DateTimeError::Kind::FORMAT);
            }
        }
    }
    return 0;
}
