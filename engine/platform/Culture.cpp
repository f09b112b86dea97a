/*
 * Builds the three supported cultures and picks one from a name, a POSIX locale name or the
 * environment. Each culture is a function-local static built on first use, so the references
 * handed out stay valid and can be compared by address. A thread-local pointer holds the current
 * culture: Current fills it from the environment when it is still null, and SetCurrent overwrites
 * it. CultureScope saves and restores that same pointer, so a scope must end on the thread that
 * opened it.
 */
#include "engine/platform/Culture.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {

const std::array<std::string, 12> ENGLISH_MONTHS = {"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};
const std::array<std::string, 12> ENGLISH_MONTHS_SHORT = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Index 0 is Sunday. Date formatting indexes the day tables with DayOfWeek() unshifted, so this
// order must match that numbering.
const std::array<std::string, 7> ENGLISH_DAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> ENGLISH_DAYS_SHORT = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Built by designated initialisation rather than member assignment: the tables stay readable
// and GCC 12's false -Wrestrict report on assigning short literals to strings does not fire.
Culture::NumberInfo MakeNumbers(const char* decimalSeparator, const char* groupSeparator, const char* currencySymbol,
                                int currencyPositivePattern, int currencyNegativePattern) {
    // Designated initialisers must follow the declaration order of NumberInfo, so a new field goes
    // in at the same place in both. Plain numbers, percentages and currency all get the same two
    // separators here.
    return Culture::NumberInfo{
        .decimalSeparator = decimalSeparator,
        .groupSeparator = groupSeparator,
        .groupSizes = {3},
        .negativeSign = "-",
        .positiveSign = "+",
        .numberDecimalDigits = 2,
        .numberNegativePattern = 1,  // "-n"
        .percentSymbol = "%",
        .perMilleSymbol = "\xE2\x80\xB0",
        .percentDecimalDigits = 2,
        .percentPositivePattern = 0,  // "n %"
        .percentNegativePattern = 0,  // "-n %"
        .percentDecimalSeparator = decimalSeparator,
        .percentGroupSeparator = groupSeparator,
        .percentGroupSizes = {3},
        .currencySymbol = currencySymbol,
        .currencyDecimalDigits = 2,
        .currencyPositivePattern = currencyPositivePattern,
        .currencyNegativePattern = currencyNegativePattern,
        .currencyDecimalSeparator = decimalSeparator,
        .currencyGroupSeparator = groupSeparator,
        .currencyGroupSizes = {3},
        .nanSymbol = "NaN",
        .positiveInfinitySymbol = "Infinity",
        .negativeInfinitySymbol = "-Infinity",
    };
}

Culture::DateInfo EnglishDates(const char* shortDate, const char* longDate, const char* shortTime, const char* longTime,
                               const char* monthDay, const char* yearMonth) {
    // The full pattern is joined from the long date and the long time, so en-US gets "dddd, MMMM
    // d, yyyy h:mm:ss tt".
    return Culture::DateInfo{
        .shortDatePattern = shortDate,
        .longDatePattern = longDate,
        .shortTimePattern = shortTime,
        .longTimePattern = longTime,
        .fullDateTimePattern = std::string(longDate) + " " + longTime,
        .monthDayPattern = monthDay,
        .yearMonthPattern = yearMonth,
        .dateSeparator = "/",
        .timeSeparator = ":",
        .amDesignator = "AM",
        .pmDesignator = "PM",
        .monthNames = ENGLISH_MONTHS,
        .abbreviatedMonthNames = ENGLISH_MONTHS_SHORT,
        .monthGenitiveNames = ENGLISH_MONTHS,
        .dayNames = ENGLISH_DAYS,
        .abbreviatedDayNames = ENGLISH_DAYS_SHORT,
        .dateOrder = "MDY",
    };
}

Culture::DateInfo GermanDates() {
    // The escape \xA4 ends at the "r" because that is no hex digit; a following letter from a to f
    // would be read as part of it.
    const std::array<std::string, 12> months = {"Januar", "Februar", "M\xC3\xA4rz", "April",   "Mai",      "Juni",
                                                "Juli",   "August",  "September",   "Oktober", "November", "Dezember"};
    return Culture::DateInfo{
        .shortDatePattern = "dd.MM.yyyy",
        .longDatePattern = "dddd, d. MMMM yyyy",
        .shortTimePattern = "HH:mm",
        .longTimePattern = "HH:mm:ss",
        .fullDateTimePattern = "dddd, d. MMMM yyyy HH:mm:ss",
        .monthDayPattern = "d. MMMM",
        .yearMonthPattern = "MMMM yyyy",
        .dateSeparator = ".",
        .timeSeparator = ":",
        .amDesignator = "vorm.",
        .pmDesignator = "nachm.",
        .monthNames = months,
        .abbreviatedMonthNames = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
        .monthGenitiveNames = months,
        .dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
        .abbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
        .dateOrder = "DMY",
    };
}

// Folds a name for comparison, so that "de_DE" and "DE-de" both become "de-de".
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // tolower is undefined for negative values other than EOF, which UTF-8 bytes above 127
        // would be where char is signed; hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '_') c = '-';
    }
    return out;
}

// Null until this thread first calls Current or SetCurrent. It does not own the culture it points
// to.
thread_local const Culture* current = nullptr;

}  // namespace

Culture::Culture(std::string name, NumberInfo numbers, DateInfo dates)
    : name(std::move(name)), numbers(std::move(numbers)), dates(std::move(dates)) {}

const Culture& Culture::Invariant() {
    static const Culture culture("", MakeNumbers(".", ",", "\xC2\xA4", 0, 0),  // ¤, "$n", "($n)"
                                 EnglishDates("MM/dd/yyyy", "dddd, dd MMMM yyyy", "HH:mm", "HH:mm:ss", "MMMM dd",
                                              "yyyy MMMM"));
    return culture;
}

const Culture& Culture::EnUs() {
    static const Culture culture("en-US", MakeNumbers(".", ",", "$", 0, 0),
                                 EnglishDates("M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", "MMMM d",
                                              "MMMM yyyy"));
    return culture;
}

const Culture& Culture::DeDe() {
    // Patterns 3 and 8 put the symbol last, after a space: five euros read "5,00 €", and minus
    // five "-5,00 €".
    static const Culture culture("de-DE", MakeNumbers(",", ".", "\xE2\x82\xAC", 3, 8),  // €, "n $", "-n $"
                                 GermanDates());
    return culture;
}

const Culture& Culture::Current() {
    // The environment is read only while no culture is set, so changing LC_ALL later does not
    // alter this thread's choice.
    if (current == nullptr) current = &FromEnvironment();
    return *current;
}

void Culture::SetCurrent(const Culture& culture) { current = &culture; }

const Culture* Culture::TryFromName(std::string_view name) {
    const std::string key = Lower(name);
    // The empty string is the invariant culture's own name, so it counts as known; null is kept
    // for names that match nothing.
    if (key.empty() || key == "inv" || key == "invariant") return &Invariant();
    if (key == "en-us") return &EnUs();
    if (key == "de-de") return &DeDe();
    return nullptr;
}

const Culture& Culture::FromName(std::string_view name) {
    if (const Culture* culture = TryFromName(name)) return *culture;
    throw std::invalid_argument("Culture '" + std::string(name) +
                                "' is not supported; use \"\" (invariant), \"en-US\" or \"de-DE\".");
}

const Culture& Culture::FromLocaleName(std::string_view localeName) {
    // "language[_territory][.codeset][@modifier]"
    const size_t cut = localeName.find_first_of(".@");
    // Without a "." or "@", cut is npos and substr keeps the whole name. "de_DE.UTF-8" is cut to
    // "de_DE" and folded to "de-de".
    const std::string key = Lower(localeName.substr(0, cut));
    // Only the bare language or this one territory matches; "de_AT" and "en_GB" fall through to
    // the invariant culture.
    if (key == "de-de" || key == "de") return DeDe();
    if (key == "en-us" || key == "en") return EnUs();
    return Invariant();
}

const Culture& Culture::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset. The first non-empty one decides even
        // if it names no supported culture: LC_ALL=C with LANG=de_DE gives the invariant culture.
        if (value != nullptr && *value != '\0') return FromLocaleName(value);
    }
    return Invariant();
}

// The old culture is saved before the new one is set. Reading it through Current() also means
// previous is never null, even on a thread that had no culture yet.
CultureScope::CultureScope(const Culture& culture) : previous(&Culture::Current()) { Culture::SetCurrent(culture); }

CultureScope::~CultureScope() { Culture::SetCurrent(*previous); }

}  // namespace engine
