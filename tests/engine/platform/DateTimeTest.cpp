// Date behaviour beyond the reference vectors: the calendar, range errors, day arithmetic,
// format-string errors and parsing what the formatter writes.

#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/DateFormat.h"

using engine::Culture;
using engine::DateTime;
using engine::DateTimeError;

namespace {

// Runs the action and returns the kind of the DateTimeError it throws; other exception types pass
// through. ADD_FAILURE is used because FAIL returns from the function without a value, which a
// non-void function can't do. The FORMAT returned afterwards is only a filler, as the test has
// already failed by then.
template <typename F>
DateTimeError::Kind KindOf(F action) {
    try {
        action();
    } catch (const DateTimeError& e) {
        return e.GetKind();
    }
    ADD_FAILURE() << "no DateTimeError thrown";
    return DateTimeError::Kind::FORMAT;
}

}  // namespace

TEST(DateTime, CalendarFieldsRoundTripThroughTicks) {
    // Every first and last day of every month of the whole range.
    int64_t previous = -1;
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int last = month == 2 ? ((year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28)
                                        : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
            for (int day : {1, last}) {
                const DateTime d(year, month, day, 23, 59, 59, 999);
                ASSERT_EQ(d.Year(), year);
                ASSERT_EQ(d.Month(), month);
                ASSERT_EQ(d.Day(), day);
                // The loops visit dates in calendar order with the same time of day, so ticks must
                // rise strictly. That catches two dates sharing a tick value or a jump backwards
                // at a month or year boundary.
                ASSERT_GT(d.Ticks(), previous);
                previous = d.Ticks();
            }
        }
    }
    // A millisecond is 10,000 ticks, so .999 leaves 9,999 ticks before the last one of the range.
    EXPECT_EQ(previous, DateTime::MAX_TICKS - 9999);  // 23:59:59.999 of 9999-12-31
    EXPECT_EQ(DateTime(2020, 2, 1).DayOfWeek(), 6);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), 1);
}

TEST(DateTime, InvalidFieldsAndTicksAreOutOfRange) {
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000, checked last, does.
    EXPECT_EQ(KindOf([] { DateTime(1900, 2, 29); }), DateTimeError::Kind::OUT_OF_RANGE);
    EXPECT_EQ(KindOf([] { DateTime(10000, 1, 1); }), DateTimeError::Kind::OUT_OF_RANGE);
    EXPECT_EQ(KindOf([] { DateTime(2020, 1, 1, 24); }), DateTimeError::Kind::OUT_OF_RANGE);
    // The int64_t type selects the constructor that takes ticks instead of date fields.
    EXPECT_EQ(KindOf([] { DateTime(int64_t{-1}); }), DateTimeError::Kind::OUT_OF_RANGE);
    EXPECT_EQ(KindOf([] { DateTime(DateTime::MAX_TICKS + 1); }), DateTimeError::Kind::OUT_OF_RANGE);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
}

TEST(DateTime, DayShiftsRejectWhatLeavesTheRange) {
    const DateTime start(2020, 1, 31);
    EXPECT_EQ(KindOf([&] { start.AddDays(std::nan("")); }), DateTimeError::Kind::OUT_OF_RANGE);
    EXPECT_EQ(KindOf([&] { start.AddDays(HUGE_VAL); }), DateTimeError::Kind::OUT_OF_RANGE);
    EXPECT_EQ(KindOf([&] { start.AddDays(-1e300); }), DateTimeError::Kind::OUT_OF_RANGE);
    // A shift of -0.001 days is 86.4 seconds, enough to fall before the first tick.
    EXPECT_EQ(KindOf([&] { DateTime(1, 1, 1).AddDays(-0.001); }), DateTimeError::Kind::OUT_OF_RANGE);
    EXPECT_EQ(start.AddDays(-737454).Ticks(), 0);  // back to 0001-01-01
    EXPECT_EQ(DateTime(2020, 2, 1) - DateTime(2020, 1, 31), 1.0);
    // The difference is signed and keeps fractions: noon on 1 February is one and a half days
    // after 31 January at midnight.
    EXPECT_EQ(DateTime(2020, 1, 31) - DateTime(2020, 2, 1, 12), -1.5);
}

TEST(DateTime, TodayIsLocalMidnight) {
    // Today is read before Now, so the difference below can't turn negative if midnight passes in
    // between.
    const DateTime today = DateTime::Today();
    EXPECT_EQ(today.Ticks() % DateTime::TICKS_PER_DAY, 0);
    // Unless the test runs across midnight, today is the date of now.
    const DateTime now = DateTime::Now();
    EXPECT_LE(now - today, 1.0);
    EXPECT_GE(now - today, 0.0);
}

TEST(DateTime, FormatStringErrors) {
    const DateTime d(2020, 2, 1, 13, 5, 9);
    // Covers unknown single letters, a "%" with nothing to apply to, an unclosed quote, a trailing
    // backslash, one "f" more than the seven digits a tick can fill, and a doubled "%".
    for (const char* bad : {"Q", "x", "%", "'abc", "\\", "ffffffff", "HH%%"})
        EXPECT_EQ(KindOf([&] { d.ToString(bad, Culture::Invariant()); }), DateTimeError::Kind::FORMAT) << bad;
}

TEST(DateTime, CustomPatternCorners) {
    // 1,230,000 ticks are 123 milliseconds, the fraction that the patterns below print.
    const DateTime d = DateTime(2020, 2, 1, 0, 5, 9).AddTicks(1230000);
    const Culture& inv = Culture::Invariant();
    EXPECT_EQ(d.ToString("HH:mm:ss.fff", inv), "00:05:09.123");
    EXPECT_EQ(d.ToString("h tt", inv), "12 AM");
    // A lone "d" would be taken as the standard short date; the "%" makes it a custom pattern for
    // the day.
    EXPECT_EQ(d.ToString("%d", inv), "1");
    EXPECT_EQ(d.ToString("'day' d \\d", inv), "day 1 d");
    // "F" drops trailing zeros. With no fraction left the decimal point goes too, giving "09" and
    // not "09.".
    EXPECT_EQ(DateTime(2020, 2, 1, 13, 5, 9).ToString("ss.FFF", inv), "09");
    EXPECT_EQ(d.ToString("ss.FFFF", inv), "09.123");
    EXPECT_EQ(DateTime(5, 1, 1).ToString("yyyy y yy yyyyy", inv), "0005 5 05 00005");
    // This format keeps its English names even when the German culture is passed.
    EXPECT_EQ(d.ToString("r", Culture::DeDe()), "Sat, 01 Feb 2020 00:05:09 GMT");
    EXPECT_EQ(d.ToString("F", Culture::EnUs()), "Saturday, February 1, 2020 12:05:09 AM");
}

TEST(DateTime, ParsesWhatTheStandardFormatsWrite) {
    const DateTime d(2020, 12, 25, 15, 4, 7);
    for (const Culture* culture : {&Culture::Invariant(), &Culture::EnUs(), &Culture::DeDe()}) {
        // These formats keep the time to the second, and d has no smaller part, so the parsed
        // value must equal d exactly.
        for (const char* format : {"", "G", "s", "o", "F"}) {
            const std::string text = d.ToString(format, *culture);
            const auto parsed = DateTime::TryParse(text, *culture);
            ASSERT_TRUE(parsed.has_value()) << culture->Name() << " " << text;
            EXPECT_EQ(*parsed, d) << culture->Name() << " " << text;
        }
        for (const char* format : {"d", "D"}) {
            const auto parsed = DateTime::TryParse(d.ToString(format, *culture), *culture);
            ASSERT_TRUE(parsed.has_value()) << culture->Name() << " " << format;
            // Both formats leave out the time, so parsing can only give back midnight of that day.
            EXPECT_EQ(*parsed, d.Date()) << culture->Name() << " " << format;
        }
    }
}

TEST(DateTime, ParseRejectsNonsense) {
    const Culture& inv = Culture::Invariant();
    // Impossible values such as month 13 or hour 24 must be reported as FORMAT when they come from
    // text, whereas the constructor reports OUT_OF_RANGE.
    for (const char* bad : {"2020-13-01", "2020-01-32", "2020-01-31 24:00", "2020-01-31 12:60", "13:00 PM",
                            "2020-01-31 12:00:00.12345678", "2020-01-31x", "Foo 1 2020", "2020-01", "1/2",
                            "10000-01-01", "2020-01-31 13:45Z", "2020-01-31 1234567890:00"})
        EXPECT_EQ(KindOf([&] { DateTime::Parse(bad, inv); }), DateTimeError::Kind::FORMAT) << bad;
    EXPECT_EQ(DateTime::Parse(" 2020-01-31  13:45 ", inv), DateTime(2020, 1, 31, 13, 45));
    // Text with only a time takes today's date, and 12:30 AM is 30 minutes after midnight.
    EXPECT_EQ(DateTime::Parse("12:30 AM", inv), DateTime::Today().AddTicks(30 * DateTime::TICKS_PER_MINUTE));
    EXPECT_EQ(DateTime::Parse("1:05 nachm.", Culture::DeDe()).Hour(), 13);
    // Two-digit years up to 49 fall in the 2000s and from 50 in the 1900s.
    EXPECT_EQ(DateTime::Parse("1/2/49", inv).Year(), 2049);
    EXPECT_EQ(DateTime::Parse("1/2/50", inv).Year(), 1950);
    EXPECT_EQ(DateTime::Parse("3. M\xC3\xA4rz 2021", Culture::DeDe()), DateTime(2021, 3, 3));
}

namespace {

// Lives at namespace scope because the callback below is passed as a plain function and can't
// capture a counter.
int zoneLookups = 0;

int TwoHoursAheadCounted(const DateTime&) {
    ++zoneLookups;
    // The offset is in minutes, so 150 prints as +02:30.
    return 150;
}

}  // namespace

TEST(DateTime, ZoneOffsetIsLookedUpAtMostOncePerFormatCall) {
    using engine::DateFormat;
    const DateTime d(2024, 3, 5, 7, 8, 9, 0);
    struct Case {
        std::string format;
        std::string expected;
        int lookups;
    };
    // One unbroken run of z counts as a single specifier, while the spaced text built below holds
    // 1000 separate ones. Both must get by with one lookup.
    const std::string many(100000, 'z');
    std::string spaced;
    for (int i = 0; i < 1000; ++i) spaced += "z ";
    // "z" prints the bare hour, "zz" pads it to two digits and "zzz" adds the minutes. Quoted or
    // escaped letters are literal text and must not cause a lookup.
    const Case cases[] = {
        {"zzz", "+02:30", 1},
        {"z zz zzz %z", "+2 +02 +02:30 +2", 1},
        {"HH:mm", "07:08", 0},
        {"'z' \\z", "z z", 0},
        {many, "+02:30", 1},
        {spaced, "", 1},
    };
    for (const Case& c : cases) {
        zoneLookups = 0;
        const std::string text = DateFormat::Format(d, c.format, Culture::Invariant(), &TwoHoursAheadCounted);
        // An empty expectation means that only the number of lookups is checked.
        if (!c.expected.empty()) {
            EXPECT_EQ(text, c.expected) << c.format.substr(0, 20);
        }
        EXPECT_EQ(zoneLookups, c.lookups) << c.format.substr(0, 20);
    }
    // The default source is the device's zone.
    EXPECT_EQ(DateFormat::Format(d, "zzz", Culture::Invariant()),
              DateFormat::Format(d, "zzz", Culture::Invariant(), &DateFormat::LocalOffsetMinutes));
}
