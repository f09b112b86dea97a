// Calendar arithmetic, day shifts and the lenient date parser.

#include "engine/platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/platform/DateFormat.h"

namespace engine {

namespace {

// Converts between calendar fields and one count of 100-nanosecond ticks since 0001-01-01, and
// reads dates from loosely written text. Arithmetic works on the tick count alone, and fields are
// recomputed from it on request, so nothing derived is stored. Parsing runs in two stages:
// `Tokenize` cuts the text into numbers, words and separators, then `DateParser` walks them with a
// single cursor, taking an optional day name, a date and a time in that order. `TryParse` reports
// failure as an empty optional, and `Parse` turns that into an exception. Formatting is handed to
// `DateFormat`.
constexpr int DAYS_TO_MONTH_365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// Entry m - 1 holds the days before month m and entry m the days up to its end, so a 1-based month
// indexes directly. March of a leap year starts after 60 days and has 91 - 60 = 31.
constexpr int DAYS_TO_MONTH_366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int DAYS_PER_YEAR = 365;
// Four years hold one leap day (1461 days), a century loses one (25 * 1461 - 1 = 36524), and four
// centuries regain it (146097).
constexpr int DAYS_PER_4_YEARS = DAYS_PER_YEAR * 4 + 1;
constexpr int DAYS_PER_100_YEARS = DAYS_PER_4_YEARS * 25 - 1;
constexpr int DAYS_PER_400_YEARS = DAYS_PER_100_YEARS * 4 + 1;
constexpr int64_t MILLIS_PER_DAY = 86'400'000;
constexpr double MAX_MILLIS = 3'652'059.0 * 86'400'000.0;  // days from 0001-01-01 to 10000-01-01

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month must already be known to be 1..12, since it indexes the table unchecked.
int DaysInMonth(int year, int month) {
    const int* days = IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    return days[month] - days[month - 1];
}

DateTimeError OutOfRange() {
    return DateTimeError(DateTimeError::Kind::OUT_OF_RANGE,
                         "The added or subtracted value results in an un-representable DateTime.");
}

DateTimeError BadDate() {
    return DateTimeError(DateTimeError::Kind::FORMAT, "String was not recognized as a valid DateTime.");
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// Peels off 400-, 100-, 4- and 1-year blocks, leaving `n` as the zero-based day of the year.
// Expects ticks within 0..MAX_TICKS, where the day number fits an int.
CivilDate FromTicks(int64_t ticks) {
    int n = static_cast<int>(ticks / DateTime::TICKS_PER_DAY);
    const int y400 = n / DAYS_PER_400_YEARS;
    n -= y400 * DAYS_PER_400_YEARS;
    int y100 = n / DAYS_PER_100_YEARS;
    // Day 146096, the last of the cycle, gives 146096 / 36524 = 4, one century too many. Capped at
    // 3, it goes on to 24 four-year blocks and remainder 1460, which hits the same cap for single
    // years and ends as 31 December 400.
    if (y100 == 4) y100 = 3;  // last day of a 400-year cycle
    n -= y100 * DAYS_PER_100_YEARS;
    const int y4 = n / DAYS_PER_4_YEARS;
    n -= y4 * DAYS_PER_4_YEARS;
    int y1 = n / DAYS_PER_YEAR;
    // The 366th day of a leap year is day 1460 of its block, and 1460 / 365 = 4 would name the
    // following year.
    if (y1 == 4) y1 = 3;  // last day of a leap year
    n -= y1 * DAYS_PER_YEAR;
    const int year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    const int* days = IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    int month = 1;
    while (n >= days[month]) ++month;
    // `n` counts from zero and days of the month from one: n = 31 in February gives 31 - 31 + 1 =
    // 1.
    return {year, month, n - days[month - 1] + 1};
}

}  // namespace

DateTime::DateTime(int64_t ticks) : ticks(ticks) {
    if (ticks < 0 || ticks > MAX_TICKS) throw OutOfRange();
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The order matters: `DaysInMonth` is reached only once the month is known to lie in 1..12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw DateTimeError(DateTimeError::Kind::OUT_OF_RANGE, "Year, Month, Day or time parameters describe an un-representable DateTime.");
    const int y = year - 1;
    const int* days = IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    // Days in the `y` full years before this one, with their leap days, plus the days before this
    // date in its own year. For 2020-02-01: 2019 * 365 + 504 - 20 + 5 + 31 + 1 - 1 = 737455.
    const int64_t dayNumber = static_cast<int64_t>(y) * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    ticks = dayNumber * TICKS_PER_DAY + hour * TICKS_PER_HOUR + minute * TICKS_PER_MINUTE + second * TICKS_PER_SECOND +
            millisecond * TICKS_PER_MILLISECOND;
}

int DateTime::Year() const noexcept { return FromTicks(ticks).year; }
int DateTime::Month() const noexcept { return FromTicks(ticks).month; }
int DateTime::Day() const noexcept { return FromTicks(ticks).day; }
int DateTime::Hour() const noexcept { return static_cast<int>(ticks / TICKS_PER_HOUR % 24); }
int DateTime::Minute() const noexcept { return static_cast<int>(ticks / TICKS_PER_MINUTE % 60); }
int DateTime::Second() const noexcept { return static_cast<int>(ticks / TICKS_PER_SECOND % 60); }
int DateTime::Millisecond() const noexcept { return static_cast<int>(ticks / TICKS_PER_MILLISECOND % 1000); }
// Day 0, 0001-01-01, is a Monday, hence the shift by one to make Sunday 0.
int DateTime::DayOfWeek() const noexcept { return static_cast<int>((ticks / TICKS_PER_DAY + 1) % 7); }

// Cutting a valid tick count down to its day start cannot leave the range, so the result is filled
// in without the throwing constructor.
DateTime DateTime::Date() const noexcept {
    DateTime d;
    d.ticks = ticks - ticks % TICKS_PER_DAY;
    return d;
}

DateTime DateTime::AddTicks(int64_t delta) const {
    // Compares against the room left on each side instead of adding first, so an extreme `delta`
    // cannot overflow the sum.
    if (delta > MAX_TICKS - ticks || delta < -ticks) throw OutOfRange();
    DateTime d;
    d.ticks = ticks + delta;
    return d;
}

DateTime DateTime::AddDays(double days) const {
    // Whole milliseconds, halves away from zero, as the platform does it.
    const double millis = days * static_cast<double>(MILLIS_PER_DAY) + (days >= 0 ? 0.5 : -0.5);
    // Written as a negated range test because NaN fails both comparisons and is thus rejected. It
    // also keeps the cast below within int64_t.
    if (!(millis > -MAX_MILLIS && millis < MAX_MILLIS)) throw OutOfRange();
    // The cast truncates toward zero, which completes the rounding: -1 day becomes -86400000.5 and
    // then -86400000 milliseconds.
    return AddTicks(static_cast<int64_t>(millis) * TICKS_PER_MILLISECOND);
}

DateTime DateTime::Today() { return Now().Date(); }

// Takes the fields down to the second from the local calendar and the rest from the same clock
// reading, so the two parts belong to one instant.
DateTime DateTime::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceEpoch = now.time_since_epoch();
    // Nanoseconds past the whole second, divided by 100 to give ticks.
    const int64_t subSecondTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - std::chrono::seconds(seconds)).count() / 100;
    // `tm_year` counts from 1900 and `tm_mon` from 0. A leap second reported as 60 is held at 59,
    // because the constructor would throw on it.
    DateTime d(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
               local.tm_sec > 59 ? 59 : local.tm_sec);
    // A remainder outside one second is dropped, so the addition never carries into the next
    // second.
    if (subSecondTicks > 0 && subSecondTicks < TICKS_PER_SECOND) d.ticks += subSecondTicks;
    return d;
}

std::string DateTime::ToString() const { return DateFormat::Format(*this, {}, Culture::Current()); }

std::string DateTime::ToString(const Culture& culture) const { return DateFormat::Format(*this, {}, culture); }

std::string DateTime::ToString(std::string_view format, const Culture& culture) const {
    return DateFormat::Format(*this, format, culture);
}

// ---------------------------------------------------------------------------------------------
// Parsing
// ---------------------------------------------------------------------------------------------
namespace {

// `text` is a view into the parsed string, which must outlive the token. Its length is kept
// because digit count, not value, separates "20" from "0020" as a year.
struct Token {
    enum class Kind { NUMBER, WORD, SEPARATOR } kind;
    std::string_view text;
    int value = 0;  // NUMBER
};

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes from 0x80 up count as letters, so a UTF-8 name such as "März" stays one word.
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// Leaves white space out of the tokens, so "2020 - 1 - 31" reads like "2020-1-31". Returns false
// at the first character it cannot place, with the tokens found so far left in the vector.
bool Tokenize(std::string_view text, std::vector<Token>& tokens) {
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsSpace(c)) {
            ++i;
        } else if (IsDigit(c)) {
            size_t end = i;
            while (end < text.size() && IsDigit(text[end])) ++end;
            // Nine digits are the most that fit an int whatever their value, so the sum below
            // cannot overflow.
            if (end - i > 9) return false;
            Token t{Token::Kind::NUMBER, text.substr(i, end - i)};
            for (size_t k = i; k < end; ++k) t.value = t.value * 10 + (text[k] - '0');
            tokens.push_back(t);
            i = end;
        } else if (IsLetter(c)) {
            size_t end = i;
            while (end < text.size() && IsLetter(text[end])) ++end;
            tokens.push_back({Token::Kind::WORD, text.substr(i, end - i)});
            i = end;
        } else if (c == '-' || c == '/' || c == '.' || c == ':' || c == ',') {
            tokens.push_back({Token::Kind::SEPARATOR, text.substr(i, 1)});
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// Folds ASCII letters only; bytes of other letters must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

/// Strips one trailing '.' from a name ("Jan.", "vorm.").
std::string_view WithoutPoint(std::string_view name) {
    return !name.empty() && name.back() == '.' ? name.substr(0, name.size() - 1) : name;
}

// A parser serves one `Run`: the cursor is not rewound, neither at the start nor after a failure.
class DateParser {
public:
    DateParser(const std::vector<Token>& tokens, const Culture& culture) : tokens(tokens), culture(culture) {}

    // Picks the date form by looking ahead, reads an optional time, then demands that no token is
    // left. `result` is written only on success.
    bool Run(DateTime& result) {
        int year = 0, month = 0, day = 0;
        bool haveDate = false;
        SkipDayName();
        // The second separator must equal the first, so "1/2-2020" is not a numeric date.
        if (IsNumber(0) && IsSeparator(1, "-/.") && IsNumber(2) && IsSeparator(3, tokens[pos + 1].text) && IsNumber(4)) {
            const Token& a = tokens[pos];
            const Token& b = tokens[pos + 2];
            const Token& c = tokens[pos + 4];
            // Three or more digits in front mean the year comes first, whatever the culture's
            // order.
            if (a.text.size() >= 3) {
                year = a.value;
                month = b.value;
                day = c.value;
            } else {
                // "20" becomes 2020, while "0020" stays the year 20.
                year = c.text.size() <= 2 ? TwoDigitYear(c.value) : c.value;
                if (culture.Dates().dateOrder == "DMY") {
                    day = a.value;
                    month = b.value;
                } else {
                    month = a.value;
                    day = b.value;
                }
            }
            pos += 5;
            haveDate = true;
        } else if (IsNumber(0) && !IsSeparator(1, ":")) {
            // "31 Jan 2020", "1. Februar 2020"
            day = tokens[pos++].value;
            // The point of an ordinal day, as in "1. Februar", is a token of its own.
            SkipSeparator(".");
            if (!ReadMonthName(month)) return false;
            SkipSeparator(".");
            SkipSeparator(",");
            if (!IsNumber(0)) return false;
            year = ReadYear();
            haveDate = true;
        } else if (IsWord(0) && MonthIndex(tokens[pos].text) > 0) {
            // "Jan 31 2020", "February 1, 2020"
            ReadMonthName(month);
            SkipSeparator(".");
            if (!IsNumber(0)) return false;
            day = tokens[pos++].value;
            SkipSeparator(",");
            if (!IsNumber(0)) return false;
            year = ReadYear();
            haveDate = true;
        }

        int hour = 0, minute = 0, second = 0;
        int64_t fractionTicks = 0;
        bool haveTime = false;
        // The ISO "T" is taken only after a date; a time alone may not start with it.
        if (haveDate && IsWord(0) && EqualsIgnoringCase(tokens[pos].text, "T")) ++pos;
        if (IsNumber(0) && IsSeparator(1, ":") && IsNumber(2)) {
            hour = tokens[pos].value;
            minute = tokens[pos + 2].value;
            pos += 3;
            if (IsSeparator(0, ":") && IsNumber(1)) {
                second = tokens[pos + 1].value;
                pos += 2;
                if (IsSeparator(0, ".") && IsNumber(1)) {
                    const std::string_view digits = tokens[pos + 1].text;
                    if (digits.size() > 7) return false;
                    fractionTicks = tokens[pos + 1].value;
                    // Pads the fraction to seven digits, which are ticks: ".5" becomes 5000000,
                    // half a second.
                    for (size_t k = digits.size(); k < 7; ++k) fractionTicks *= 10;
                    pos += 2;
                }
            }
            haveTime = true;
            int designator = 0;  // 1 AM, 2 PM
            if (IsWord(0)) {
                const std::string_view word = tokens[pos].text;
                const std::string withPoint = std::string(word) + ".";
                // The tokenizer splits off a trailing point, so it is joined again for comparison
                // and both tokens are then consumed.
                const bool pointFollows = IsSeparator(1, ".");
                const Culture::DateInfo& info = culture.Dates();
                // A designator such as "nachm." arrives as a word and a point.
                for (int which = 1; which <= 2 && designator == 0; ++which) {
                    const std::string& d = which == 1 ? info.amDesignator : info.pmDesignator;
                    if (d.empty()) continue;
                    if (EqualsIgnoringCase(word, d)) {
                        designator = which;
                        pos += 1;
                    } else if (pointFollows && EqualsIgnoringCase(withPoint, d)) {
                        designator = which;
                        pos += 2;
                    }
                }
                // A word after the time must be a designator, so a culture that defines none
                // accepts no word here.
                if (designator == 0) return false;
            }
            if (designator != 0) {
                if (hour > 12) return false;
                // 12 AM is hour 0 and 12 PM stays 12, while 1 PM becomes 13.
                if (designator == 1 && hour == 12) hour = 0;
                if (designator == 2 && hour < 12) hour += 12;
            }
        }
        if (pos != tokens.size() || (!haveDate && !haveTime)) return false;
        if (!haveDate) {
            // Read once, so that year, month and day cannot come from different days around
            // midnight.
            const DateTime today = DateTime::Today();
            year = today.Year();
            month = today.Month();
            day = today.Day();
        }
        // Checked here because the constructor would throw, and `TryParse` must return empty
        // instead. Lower bounds for the time are needless, as number tokens are never negative.
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
            hour > 23 || minute > 59 || second > 59)
            return false;
        // The fraction is below one second, so even 9999-12-31T23:59:59 stays within MAX_TICKS.
        result = DateTime(year, month, day, hour, minute, second).AddTicks(fractionTicks);
        return true;
    }

private:
    // Like its two siblings, answers false past the last token, so callers can look ahead without
    // checking the length.
    bool IsNumber(size_t ahead) const { return pos + ahead < tokens.size() && tokens[pos + ahead].kind == Token::Kind::NUMBER; }
    bool IsWord(size_t ahead) const { return pos + ahead < tokens.size() && tokens[pos + ahead].kind == Token::Kind::WORD; }
    bool IsSeparator(size_t ahead, std::string_view allowed) const {
        return pos + ahead < tokens.size() && tokens[pos + ahead].kind == Token::Kind::SEPARATOR &&
               allowed.find(tokens[pos + ahead].text[0]) != std::string_view::npos;
    }
    void SkipSeparator(std::string_view which) {
        if (IsSeparator(0, which)) ++pos;
    }

    /// Two-digit years fall in the century window ending 2049.
    static int TwoDigitYear(int value) { return value <= 49 ? 2000 + value : 1900 + value; }

    // The caller must have checked `IsNumber(0)`, as the token is read without a test.
    int ReadYear() {
        const Token& t = tokens[pos++];
        return t.text.size() <= 2 ? TwoDigitYear(t.value) : t.value;
    }

    /// 1..12 for a month name of the culture, or of English; 0 otherwise.
    int MonthIndex(std::string_view word) const {
        const Culture::DateInfo& own = culture.Dates();
        const Culture::DateInfo& english = Culture::Invariant().Dates();
        // The culture's own names are tried first and win if a word also means a month in English.
        for (const Culture::DateInfo* info : {&own, &english}) {
            for (size_t m = 0; m < 12; ++m) {
                // The abbreviation loses its point because the word token never contains one;
                // callers skip the point separately.
                if (EqualsIgnoringCase(word, info->monthNames[m]) ||
                    EqualsIgnoringCase(word, WithoutPoint(info->abbreviatedMonthNames[m])))
                    return static_cast<int>(m) + 1;
            }
        }
        return 0;
    }

    // Moves the cursor only when a month was found.
    bool ReadMonthName(int& month) {
        if (!IsWord(0)) return false;
        month = MonthIndex(tokens[pos].text);
        if (month == 0) return false;
        ++pos;
        return true;
    }

    // A word that is no day name is left for the month branch. The day name is not compared with
    // the date that follows.
    void SkipDayName() {
        if (!IsWord(0)) return;
        const Culture::DateInfo& own = culture.Dates();
        const Culture::DateInfo& english = Culture::Invariant().Dates();
        for (const Culture::DateInfo* info : {&own, &english}) {
            for (size_t d = 0; d < 7; ++d) {
                if (EqualsIgnoringCase(tokens[pos].text, info->dayNames[d]) ||
                    EqualsIgnoringCase(tokens[pos].text, info->abbreviatedDayNames[d])) {
                    ++pos;
                    SkipSeparator(".");
                    SkipSeparator(",");
                    return;
                }
            }
        }
    }

    // Held by reference, so tokens and culture must outlive the parser.
    const std::vector<Token>& tokens;
    const Culture& culture;
    size_t pos = 0;
};

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text, const Culture& culture) {
    std::vector<Token> tokens;
    // Empty or blank text gives no tokens and ends here.
    if (!Tokenize(text, tokens) || tokens.empty()) return std::nullopt;
    DateTime result;
    if (!DateParser(tokens, culture).Run(result)) return std::nullopt;
    return result;
}

DateTime DateTime::Parse(std::string_view text, const Culture& culture) {
    if (std::optional<DateTime> result = TryParse(text, culture)) return *result;
    throw BadDate();
}

}  // namespace engine
