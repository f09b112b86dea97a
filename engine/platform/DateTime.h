#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Culture.h"
#include "engine/platform/DateTimeError.h"

namespace engine {

/// A date and time of day without time zone: 100-nanosecond ticks since 0001-01-01T00:00:00 in
/// the proleptic Gregorian calendar, years 1 to 9999. Failures throw `DateTimeError` (FORMAT for
/// unparsable text or an invalid format string, OUT_OF_RANGE for a result outside the years).
///
/// A value type of 8 bytes; the default value is 0001-01-01T00:00:00.
class DateTime {
public:
    /// Ticks (100 ns) per unit of time.
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_MINUTE = 600'000'000;
    static constexpr int64_t TICKS_PER_HOUR = 36'000'000'000;
    static constexpr int64_t TICKS_PER_DAY = 864'000'000'000;
    /// Ticks of 9999-12-31T23:59:59.9999999.
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    /// 0001-01-01T00:00:00.
    constexpr DateTime() noexcept = default;
    /// The instant `ticks` after 0001-01-01. Throws OUT_OF_RANGE outside 0..MAX_TICKS.
    explicit DateTime(int64_t ticks);
    /// The given calendar date and time. Throws OUT_OF_RANGE for a field out of its range
    /// (year 1..9999, month 1..12, day 1..days in month, hour 0..23, minute and second 0..59,
    /// millisecond 0..999).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    /// Parses `text` under `culture`. Accepted, with white space around the parts: ISO dates
    /// "yyyy-M-d" or "yyyy/M/d" with an optional time after a blank or "T"; numeric dates in the
    /// culture's order ("M/d/yyyy" under en-US and the invariant culture, "d.M.yyyy" and
    /// "d/M/yyyy" under de-DE); dates with an abbreviated or full month name in the culture's
    /// language or English ("Jan 31 2020", "31 Jan 2020"); times "H:mm", "H:mm:ss",
    /// "H:mm:ss.fffffff", with the culture's AM/PM designator where it has one; a time alone
    /// is on today's date. Two-digit years 00..49 are 2000..2049, 50..99 are 1950..1999. The
    /// date must exist (2019-02-29 does not). Time zone suffixes ("Z", "+01:00") are not
    /// accepted, since dates carry no zone. Throws FORMAT for anything else.
    static DateTime Parse(std::string_view text, const Culture& culture = Culture::Current());
    /// As Parse, but gives no value instead of throwing.
    static std::optional<DateTime> TryParse(std::string_view text, const Culture& culture = Culture::Current());

    /// Today's local date at midnight.
    static DateTime Today();
    /// The current local date and time.
    static DateTime Now();

    /// 100-ns ticks since 0001-01-01T00:00:00.
    int64_t Ticks() const noexcept { return ticks; }
    int Year() const noexcept;         ///< 1..9999
    int Month() const noexcept;        ///< 1..12
    int Day() const noexcept;          ///< 1..31
    int Hour() const noexcept;         ///< 0..23
    int Minute() const noexcept;       ///< 0..59
    int Second() const noexcept;       ///< 0..59
    int Millisecond() const noexcept;  ///< 0..999
    /// 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const noexcept;
    /// The same date at midnight.
    DateTime Date() const noexcept;

    /// This instant moved by `days` days (fractions allowed), rounded to the nearest millisecond
    /// (halves away from zero). Throws OUT_OF_RANGE when the result, or `days` itself, lies outside
    /// the years 1 to 9999 (NaN included).
    DateTime AddDays(double days) const;
    /// This instant moved by `delta` ticks. Throws OUT_OF_RANGE outside the years 1 to 9999.
    DateTime AddTicks(int64_t delta) const;

    /// `a` minus `b` in days, fractions of a day included (ticks / TICKS_PER_DAY as a double).
    friend double operator-(const DateTime& a, const DateTime& b) noexcept {
        return static_cast<double>(a.ticks - b.ticks) / static_cast<double>(TICKS_PER_DAY);
    }
    /// Instants compare by their ticks.
    friend constexpr bool operator==(const DateTime&, const DateTime&) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(const DateTime&, const DateTime&) noexcept = default;

    /// General date and time under the current culture (short date, blank, long time:
    /// "02/01/2020 13:05:09", "2/1/2020 1:05:09 PM", "01.02.2020 13:05:09").
    std::string ToString() const;
    /// General date and time under `culture`.
    std::string ToString(const Culture& culture) const;
    /// Formatted with a date format string under `culture`: a standard one-letter format
    /// (d D f F g G M m o O r R s t T u U y Y; empty = general) or a custom pattern of
    /// d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy yyyyy, h hh H HH, m mm, s ss, f.. F.. (up to 7),
    /// t tt, z zz zzz, K, g, ':' '/', quoted literals and '\' escapes.
    /// Throws FORMAT for an unknown one-letter format or a malformed pattern.
    std::string ToString(std::string_view format, const Culture& culture = Culture::Current()) const;

private:
    int64_t ticks = 0;
};

}  // namespace engine
