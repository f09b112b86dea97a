#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Number and date conventions of one culture: the invariant culture, en-US or de-DE.
///
/// Cultures are immutable process-lifetime objects; references to them stay valid forever. The
/// current culture is the one used by every parse and format call that is not given a culture.
/// It starts as the culture named by the environment (LC_ALL, then LC_NUMERIC, then LANG) and is
/// changed with `SetCurrent` or, for a block, with `CultureScope`. The current culture belongs to
/// the calling thread (the game runs on one thread; tests may run others).
///
/// All texts are UTF-8.
class Culture {
public:
    /// Conventions for writing numbers (the numeric format strings and the decimal parser).
    /// Patterns are numbered as in the common platform convention:
    /// number negative 0 "(n)", 1 "-n", 2 "- n", 3 "n-", 4 "n -";
    /// percent positive 0 "n %", 1 "n%", 2 "%n", 3 "% n";
    /// percent negative 0 "-n %", 1 "-n%", 2 "-%n", ... 11 "n- %";
    /// currency positive 0 "$n", 1 "n$", 2 "$ n", 3 "n $";
    /// currency negative 0 "($n)", 1 "-$n", 2 "$-n", 3 "$n-", 4 "(n$)", 5 "-n$", 6 "n-$", 7 "n$-",
    /// 8 "-n $", 9 "-$ n", 10 "n $-", 11 "$ n-", 12 "$ -n", 13 "n- $", 14 "($ n)", 15 "(n $)".
    struct NumberInfo {
        std::string decimalSeparator;          ///< "." or ","
        std::string groupSeparator;            ///< "," or "."
        std::vector<int> groupSizes;           ///< digits per group from the decimal point leftwards; last repeats; 0 ends grouping
        std::string negativeSign;              ///< "-"
        std::string positiveSign;              ///< "+"
        int numberDecimalDigits = 2;           ///< default precision of "N"
        int numberNegativePattern = 1;         ///< see above
        std::string percentSymbol;             ///< "%"
        std::string perMilleSymbol;            ///< "‰"
        int percentDecimalDigits = 2;          ///< default precision of "P"
        int percentPositivePattern = 0;        ///< see above
        int percentNegativePattern = 0;        ///< see above
        std::string percentDecimalSeparator;   ///< decimal separator of "P"
        std::string percentGroupSeparator;     ///< group separator of "P"
        std::vector<int> percentGroupSizes;    ///< group sizes of "P"
        std::string currencySymbol;            ///< "¤", "$", "€"
        int currencyDecimalDigits = 2;         ///< default precision of "C"
        int currencyPositivePattern = 0;       ///< see above
        int currencyNegativePattern = 0;       ///< see above
        std::string currencyDecimalSeparator;  ///< decimal separator of "C"
        std::string currencyGroupSeparator;    ///< group separator of "C"
        std::vector<int> currencyGroupSizes;   ///< group sizes of "C"
        std::string nanSymbol;                 ///< "NaN"
        std::string positiveInfinitySymbol;    ///< "Infinity" or "∞"
        std::string negativeInfinitySymbol;    ///< "-Infinity" or "-∞"
    };

    /// Conventions for writing and reading dates (the date format strings and the date parser).
    struct DateInfo {
        std::string shortDatePattern;                 ///< standard format "d"
        std::string longDatePattern;                  ///< standard format "D"
        std::string shortTimePattern;                 ///< time part of "g"
        std::string longTimePattern;                  ///< time part of "G" and of ToString()
        std::string fullDateTimePattern;              ///< standard format "F"
        std::string monthDayPattern;                  ///< standard format "M"
        std::string yearMonthPattern;                 ///< standard format "Y"
        std::string dateSeparator;                    ///< what "/" in a custom pattern writes
        std::string timeSeparator;                    ///< what ":" in a custom pattern writes
        std::string amDesignator;                     ///< "AM"
        std::string pmDesignator;                     ///< "PM"
        std::array<std::string, 12> monthNames;       ///< "January" ..
        std::array<std::string, 12> abbreviatedMonthNames;  ///< "Jan" ..
        std::array<std::string, 12> monthGenitiveNames;     ///< month names after a day number ("d MMMM")
        std::array<std::string, 7> dayNames;          ///< "Sunday" .. "Saturday"
        std::array<std::string, 7> abbreviatedDayNames;     ///< "Sun" .. "Sat"
        /// Order of day, month and year in numeric dates without a four-digit year in front:
        /// "MDY" (en-US, invariant) or "DMY" (de-DE).
        std::string dateOrder;
    };

    /// The culture-independent conventions (name ""; point decimal separator, "¤" currency).
    static const Culture& Invariant();
    /// English (United States), name "en-US".
    static const Culture& EnUs();
    /// German (Germany), name "de-DE".
    static const Culture& DeDe();

    /// The calling thread's current culture.
    static const Culture& Current();
    /// Makes `culture` the calling thread's current culture.
    static void SetCurrent(const Culture& culture);

    /// The culture named `name`: "" / "inv" / "invariant" (any case), "en-US", "de-DE" (any case,
    /// "_" accepted for "-"). Throws std::invalid_argument naming the culture when unknown.
    static const Culture& FromName(std::string_view name);
    /// As FromName, but an unknown name gives no culture instead of an error.
    static const Culture* TryFromName(std::string_view name);

    /// The culture selected by a POSIX locale name such as "de_DE.UTF-8", "en_US" or "C":
    /// German and English (US) names select de-DE and en-US; "C", "POSIX", empty and anything
    /// else the invariant culture.
    static const Culture& FromLocaleName(std::string_view localeName);
    /// The culture the environment asks for: the first non-empty of LC_ALL, LC_NUMERIC and LANG,
    /// read now, through FromLocaleName.
    static const Culture& FromEnvironment();

    /// The culture's name: "", "en-US" or "de-DE".
    const std::string& Name() const { return name; }
    /// Number conventions.
    const NumberInfo& Numbers() const { return numbers; }
    /// Date conventions.
    const DateInfo& Dates() const { return dates; }

    Culture(const Culture&) = delete;
    Culture& operator=(const Culture&) = delete;

    /// Cultures are singletons, so identity is equality.
    bool operator==(const Culture& other) const { return this == &other; }

private:
    Culture(std::string name, NumberInfo numbers, DateInfo dates);

    std::string name;
    NumberInfo numbers;
    DateInfo dates;
};

/// Sets the current culture for the lifetime of the scope and restores the previous one when it
/// ends, also when the block is left by an exception. Scopes nest.
///
/// Example: `{ engine::CultureScope invariant(engine::Culture::Invariant()); ... }`
class CultureScope {
public:
    /// Makes `culture` current until destruction.
    explicit CultureScope(const Culture& culture);
    /// Restores the culture that was current at construction.
    ~CultureScope();

    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    const Culture* previous;
};

}  // namespace engine
