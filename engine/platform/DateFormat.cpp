/*
 * Turns a date into text by walking a pattern and appending the value of each specifier. Format
 * decides whether it was given a standard letter, which StandardPattern maps to a pattern, or a
 * custom pattern used as it is; FormatCustom does the writing in both cases. One ZoneOffset is
 * made per Format call and passed down by reference, so the zone is looked up only if a 'z' is
 * met, and then once. A malformed pattern throws midway, and the text written so far is lost.
 */
#include "engine/platform/DateFormat.h"

#include <ctime>
#include <optional>

#include "engine/platform/DateTime.h"

namespace engine {

namespace {

DateTimeError BadFormat() {
    return DateTimeError(DateTimeError::Kind::FORMAT, "Input string was not in a correct format.");
}

// The width is a minimum and leaves out the sign: 7 at width 2 gives "07", -5 gives "-05", and
// 2024 at width 3 stays "2024".
void AppendPadded(std::string& out, long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    for (int i = static_cast<int>(digits.size()); i < width; ++i) out += '0';
    out += digits;
}

}  // namespace

int DateFormat::LocalOffsetMinutes(const DateTime& date) {
    std::tm local{};
    local.tm_year = date.Year() - 1900;
    local.tm_mon = date.Month() - 1;
    local.tm_mday = date.Day();
    local.tm_hour = date.Hour();
    local.tm_min = date.Minute();
    local.tm_sec = date.Second();
    // A negative flag makes mktime work out whether daylight saving applies at this date and store
    // the answer in local.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return 0;
    std::tm utc{};
    gmtime_r(&t, &utc);
    // Reading the UTC fields back as local time, under the same daylight saving flag, shifts them
    // by exactly the offset. Two hours east of UTC, local 12:00 is 10:00 UTC; 10:00 read as local
    // is two hours earlier than t, so the result is 120.
    utc.tm_isdst = local.tm_isdst;
    const std::time_t asLocal = std::mktime(&utc);
    return static_cast<int>((t - asLocal) / 60);
}

namespace {

// The zone offset of one format call, looked up on first use.
struct ZoneOffset {
    // Held by reference, so this object must not outlive the date given to Format.
    const DateTime& date;
    DateFormat::ZoneOffsetSource source;
    std::optional<int> minutes;

    int Get() {
        // An empty optional marks "not asked yet"; 0 could not, since it is a real offset.
        if (!minutes) minutes = source(date);
        return *minutes;
    }
};

// Length of the run of equal characters starting at `at`, which must lie inside the format:
// "yyyy-MM" at 0 gives 4.
int RepeatCount(std::string_view format, size_t at) {
    size_t end = at + 1;
    while (end < format.size() && format[end] == format[at]) ++end;
    return static_cast<int>(end - at);
}

void FormatCustom(std::string& out, const DateTime& date, std::string_view format, const Culture& culture,
                  ZoneOffset& zone) {
    const Culture::DateInfo& info = culture.Dates();
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        // The number of pattern characters this case uses up; the loop advances by it. It stays 1
        // for separators and plain characters.
        int count = 1;
        switch (ch) {
            case 'd':
                count = RepeatCount(format, i);
                // The run length picks the form: for Monday the 5th, "d" gives 5, "dd" 05, "ddd"
                // Mon and "dddd" Monday.
                if (count <= 2)
                    AppendPadded(out, date.Day(), count);
                else if (count == 3)
                    out += info.abbreviatedDayNames[static_cast<size_t>(date.DayOfWeek())];
                else
                    out += info.dayNames[static_cast<size_t>(date.DayOfWeek())];
                break;
            case 'f':
            case 'F': {
                count = RepeatCount(format, i);
                if (count > 7) throw BadFormat();
                long long fraction = date.Ticks() % DateTime::TICKS_PER_SECOND;
                // Cuts the seven-digit fraction down without rounding: 1234567 under "fff" is
                // divided four times and leaves 123.
                for (int k = count; k < 7; ++k) fraction /= 10;
                std::string digits;
                // Padding restores leading zeros lost in the number: 50000 ticks under "fff"
                // become 5, then "005".
                AppendPadded(digits, fraction, count);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // With no significant fraction the point before it goes too.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 'g':
                count = RepeatCount(format, i);
                // The era text is chosen here and not in DateInfo, so a new culture gets "A.D."
                // unless this line is extended.
                out += culture.Name() == "de-DE" ? "n. Chr." : "A.D.";
                break;
            case 'h': {
                count = RepeatCount(format, i);
                int hour = date.Hour() % 12;
                // Midnight and noon both leave remainder 0 and are written as 12.
                if (hour == 0) hour = 12;
                AppendPadded(out, hour, count >= 2 ? 2 : 1);
                break;
            }
            case 'H':
                count = RepeatCount(format, i);
                AppendPadded(out, date.Hour(), count >= 2 ? 2 : 1);
                break;
            case 'm':
                count = RepeatCount(format, i);
                AppendPadded(out, date.Minute(), count >= 2 ? 2 : 1);
                break;
            case 's':
                count = RepeatCount(format, i);
                AppendPadded(out, date.Second(), count >= 2 ? 2 : 1);
                break;
            case 'M':
                count = RepeatCount(format, i);
                if (count <= 2)
                    AppendPadded(out, date.Month(), count);
                else if (count == 3)
                    out += info.abbreviatedMonthNames[static_cast<size_t>(date.Month() - 1)];
                else
                    out += info.monthNames[static_cast<size_t>(date.Month() - 1)];
                break;
            case 'y':
                count = RepeatCount(format, i);
                // One or two letters keep the last two digits: 2005 gives "5" for "y", "05" for
                // "yy" and "2005" for "yyyy".
                if (count <= 2)
                    AppendPadded(out, date.Year() % 100, count);
                else
                    AppendPadded(out, date.Year(), count);
                break;
            case 't': {
                count = RepeatCount(format, i);
                const std::string& designator = date.Hour() < 12 ? info.amDesignator : info.pmDesignator;
                if (count == 1) {
                    if (!designator.empty()) out += designator[0];
                } else {
                    out += designator;
                }
                break;
            }
            case 'z': {
                count = RepeatCount(format, i);
                const int offset = zone.Get();
                // The sign is written once and the parts come from the magnitude, so -90 under
                // "zzz" gives "-01:30"; dividing -90 itself would leave both parts negative.
                const int magnitude = offset < 0 ? -offset : offset;
                out += offset < 0 ? '-' : '+';
                AppendPadded(out, magnitude / 60, count == 1 ? 1 : 2);
                if (count >= 3) {
                    out += info.timeSeparator;
                    AppendPadded(out, magnitude % 60, 2);
                }
                break;
            }
            case 'K':
                break;  // dates carry no time zone
            case ':': out += info.timeSeparator; break;
            case '/': out += info.dateSeparator; break;
            case '\'':
            case '"': {
                // Quoted literal; a backslash inside escapes the next character.
                size_t p = i + 1;
                // Stays false when the pattern ends before the matching quote, also when its last
                // character is a backslash inside the quotes.
                bool closed = false;
                while (p < format.size()) {
                    if (format[p] == ch) {
                        closed = true;
                        break;
                    }
                    if (format[p] == '\\') {
                        if (++p >= format.size()) break;
                    }
                    out += format[p++];
                }
                if (!closed) throw BadFormat();
                // p stands on the closing quote, so both quotes are counted: 'at' uses up 4
                // characters.
                count = static_cast<int>(p + 1 - i);
                break;
            }
            case '%':
                // "%d" is the custom pattern "d" rather than the standard format.
                if (i + 1 >= format.size() || format[i + 1] == '%') throw BadFormat();
                // Only one character is passed on, so "%dd" on the 5th writes "5" twice, not "05".
                // Since "%%" is refused above, the recursion goes one level deep at most.
                FormatCustom(out, date, format.substr(i + 1, 1), culture, zone);
                count = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) throw BadFormat();
                out += format[i + 1];
                count = 2;
                break;
            default:
                out += ch;
                break;
        }
        i += static_cast<size_t>(count);
    }
}

}  // namespace

std::string DateFormat::StandardPattern(char letter, const Culture& culture) {
    const Culture::DateInfo& info = culture.Dates();
    switch (letter) {
        case 'd': return info.shortDatePattern;
        case 'D': return info.longDatePattern;
        case 'f': return info.longDatePattern + " " + info.shortTimePattern;
        case 'F':
        case 'U': return info.fullDateTimePattern;
        case 'g': return info.shortDatePattern + " " + info.shortTimePattern;
        case 'G': return info.shortDatePattern + " " + info.longTimePattern;
        case 'm':
        case 'M': return info.monthDayPattern;
        case 'o':
        // The quotes make the separators literal, so DateInfo's own separators cannot replace
        // them.
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return info.shortTimePattern;
        case 'T': return info.longTimePattern;
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y': return info.yearMonthPattern;
        default: return {};
    }
}

std::string DateFormat::Format(const DateTime& date, std::string_view format, const Culture& culture) {
    // Passes the lookup as a function, not its result, so a pattern without 'z' costs no zone
    // lookup.
    return Format(date, format, culture, &DateFormat::LocalOffsetMinutes);
}

std::string DateFormat::Format(const DateTime& date, std::string_view format, const Culture& culture,
                               ZoneOffsetSource zoneOffset) {
    ZoneOffset zone{date, zoneOffset, std::nullopt};
    std::string out;
    if (format.size() <= 1) {
        const char letter = format.empty() ? 'G' : format[0];
        const std::string pattern = StandardPattern(letter, culture);
        // StandardPattern answers an unknown letter with an empty string.
        if (pattern.empty()) throw BadFormat();
        // The fixed formats are culture-independent.
        const bool invariant = letter == 'o' || letter == 'O' || letter == 'r' || letter == 'R' || letter == 's' ||
                               letter == 'u';
        // The invariant culture also fixes the names: 'r' writes "Mon" even when de-DE, whose
        // short name is "Mo", was asked for.
        FormatCustom(out, date, pattern, invariant ? Culture::Invariant() : culture, zone);
        return out;
    }
    FormatCustom(out, date, format, culture, zone);
    return out;
}

}  // namespace engine
