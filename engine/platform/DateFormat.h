#pragma once

#include <string>
#include <string_view>

#include "engine/platform/Culture.h"

namespace engine {

class DateTime;

/// Writes dates as text with the platform's date format strings. DateTime::ToString is the
/// usual entry; this class holds the machinery.
///
/// A format of one character is a standard format: d (short date), D (long date), f (long date,
/// short time), F (full), g (short date, short time), G (short date, long time; also the empty
/// format), M/m (month and day), o/O (round trip, yyyy-MM-ddTHH:mm:ss.fffffff), r/R (RFC 1123),
/// s (sortable), t (short time), T (long time), u (universal sortable), U (as F: dates carry no
/// time zone), Y/y (year and month). Any other single character is a DateTimeError FORMAT. A
/// longer format is a custom pattern (see DateTime::ToString).
class DateFormat {
public:
    /// Offset of the time zone from UTC at `date`, in minutes (the 'z' specifiers).
    using ZoneOffsetSource = int (*)(const DateTime& date);

    /// `date` formatted with `format` under `culture`, with the device's local time zone for the
    /// 'z' specifiers. Throws DateTimeError FORMAT for an unknown standard format or a malformed
    /// pattern (unterminated quote, trailing '\' or '%', more than seven fraction digits).
    static std::string Format(const DateTime& date, std::string_view format, const Culture& culture);
    /// As above with the zone offset from `zoneOffset`, asked at most once per call however
    /// many 'z' specifiers the pattern holds (a zone lookup is slow, and a pattern may be long).
    static std::string Format(const DateTime& date, std::string_view format, const Culture& culture,
                              ZoneOffsetSource zoneOffset);
    /// Offset of local time from UTC at `date` read as local time, in minutes; 0 when the
    /// platform cannot tell.
    static int LocalOffsetMinutes(const DateTime& date);

    /// The custom pattern behind a standard format letter under `culture`, or an empty string
    /// when `letter` names none.
    static std::string StandardPattern(char letter, const Culture& culture);
};

}  // namespace engine
