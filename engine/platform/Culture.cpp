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
const std::array<std::string, 7> ENGLISH_DAYS = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> ENGLISH_DAYS_SHORT = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

Culture::NumberInfo PointNumbers(std::string currencySymbol) {
    Culture::NumberInfo n;
    n.decimalSeparator = ".";
    n.groupSeparator = ",";
    n.groupSizes = {3};
    n.negativeSign = "-";
    n.positiveSign = "+";
    n.numberDecimalDigits = 2;
    n.numberNegativePattern = 1;
    n.percentSymbol = "%";
    n.perMilleSymbol = "\xE2\x80\xB0";
    n.percentDecimalDigits = 2;
    n.percentPositivePattern = 0;  // "n %"
    n.percentNegativePattern = 0;  // "-n %"
    n.percentDecimalSeparator = ".";
    n.percentGroupSeparator = ",";
    n.percentGroupSizes = {3};
    n.currencySymbol = std::move(currencySymbol);
    n.currencyDecimalDigits = 2;
    n.currencyPositivePattern = 0;  // "$n"
    n.currencyNegativePattern = 0;  // "($n)"
    n.currencyDecimalSeparator = ".";
    n.currencyGroupSeparator = ",";
    n.currencyGroupSizes = {3};
    n.nanSymbol = "NaN";
    n.positiveInfinitySymbol = "Infinity";
    n.negativeInfinitySymbol = "-Infinity";
    return n;
}

Culture::NumberInfo GermanNumbers() {
    Culture::NumberInfo n = PointNumbers("\xE2\x82\xAC");  // €
    n.decimalSeparator = ",";
    n.groupSeparator = ".";
    n.percentDecimalSeparator = ",";
    n.percentGroupSeparator = ".";
    n.currencyDecimalSeparator = ",";
    n.currencyGroupSeparator = ".";
    n.currencyPositivePattern = 3;  // "n $"
    n.currencyNegativePattern = 8;  // "-n $"
    return n;
}

Culture::DateInfo InvariantDates() {
    Culture::DateInfo d;
    d.shortDatePattern = "MM/dd/yyyy";
    d.longDatePattern = "dddd, dd MMMM yyyy";
    d.shortTimePattern = "HH:mm";
    d.longTimePattern = "HH:mm:ss";
    d.fullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss";
    d.monthDayPattern = "MMMM dd";
    d.yearMonthPattern = "yyyy MMMM";
    d.dateSeparator = "/";
    d.timeSeparator = ":";
    d.amDesignator = "AM";
    d.pmDesignator = "PM";
    d.monthNames = ENGLISH_MONTHS;
    d.abbreviatedMonthNames = ENGLISH_MONTHS_SHORT;
    d.monthGenitiveNames = ENGLISH_MONTHS;
    d.dayNames = ENGLISH_DAYS;
    d.abbreviatedDayNames = ENGLISH_DAYS_SHORT;
    d.dateOrder = "MDY";
    return d;
}

Culture::DateInfo UsDates() {
    Culture::DateInfo d = InvariantDates();
    d.shortDatePattern = "M/d/yyyy";
    d.longDatePattern = "dddd, MMMM d, yyyy";
    d.shortTimePattern = "h:mm tt";
    d.longTimePattern = "h:mm:ss tt";
    d.fullDateTimePattern = "dddd, MMMM d, yyyy h:mm:ss tt";
    d.monthDayPattern = "MMMM d";
    d.yearMonthPattern = "MMMM yyyy";
    return d;
}

Culture::DateInfo GermanDates() {
    Culture::DateInfo d;
    d.shortDatePattern = "dd.MM.yyyy";
    d.longDatePattern = "dddd, d. MMMM yyyy";
    d.shortTimePattern = "HH:mm";
    d.longTimePattern = "HH:mm:ss";
    d.fullDateTimePattern = "dddd, d. MMMM yyyy HH:mm:ss";
    d.monthDayPattern = "d. MMMM";
    d.yearMonthPattern = "MMMM yyyy";
    d.dateSeparator = ".";
    d.timeSeparator = ":";
    d.amDesignator = "vorm.";
    d.pmDesignator = "nachm.";
    d.monthNames = {"Januar", "Februar", "M\xC3\xA4rz", "April",   "Mai",      "Juni",
                    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    d.abbreviatedMonthNames = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    d.monthGenitiveNames = d.monthNames;
    d.dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    d.abbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    d.dateOrder = "DMY";
    return d;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '_') c = '-';
    }
    return out;
}

thread_local const Culture* current = nullptr;

}  // namespace

Culture::Culture(std::string name, NumberInfo numbers, DateInfo dates)
    : name(std::move(name)), numbers(std::move(numbers)), dates(std::move(dates)) {}

const Culture& Culture::Invariant() {
    static const Culture culture("", PointNumbers("\xC2\xA4"), InvariantDates());  // ¤
    return culture;
}

const Culture& Culture::EnUs() {
    static const Culture culture("en-US", PointNumbers("$"), UsDates());
    return culture;
}

const Culture& Culture::DeDe() {
    static const Culture culture("de-DE", GermanNumbers(), GermanDates());
    return culture;
}

const Culture& Culture::Current() {
    if (current == nullptr) current = &FromEnvironment();
    return *current;
}

void Culture::SetCurrent(const Culture& culture) { current = &culture; }

const Culture* Culture::TryFromName(std::string_view name) {
    const std::string key = Lower(name);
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
    const std::string key = Lower(localeName.substr(0, cut));
    if (key == "de-de" || key == "de") return DeDe();
    if (key == "en-us" || key == "en") return EnUs();
    return Invariant();
}

const Culture& Culture::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return FromLocaleName(value);
    }
    return Invariant();
}

CultureScope::CultureScope(const Culture& culture) : previous(&Culture::Current()) { Culture::SetCurrent(culture); }

CultureScope::~CultureScope() { Culture::SetCurrent(*previous); }

}  // namespace engine
