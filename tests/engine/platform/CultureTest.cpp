/*
 * Checks how a culture is chosen from locale names, environment variables or culture names, how a
 * scope switches the current one, and how that choice steers number and date text. Cultures are
 * compared by address where the shared instance itself matters, and by name elsewhere. Tests that
 * touch the environment or the current culture use the fixture, because both are process-wide and
 * would leak into later tests.
 */
#include "engine/platform/Culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/Decimal.h"

using engine::Culture;
using engine::CultureScope;
using engine::Decimal;

namespace {

/// Saves the locale variables and the current culture, and puts both back afterwards.
class CultureEnvironment : public testing::Test {
protected:
    void SetUp() override {
        for (size_t i = 0; i < 3; ++i) {
            const char* value = std::getenv(VARIABLES[i]);
            // Copies the text, because the pointer from getenv may become invalid once the
            // variable is changed. An unset variable is kept as nullopt, so TearDown can tell it
            // from one set to an empty string.
            saved[i] = value ? std::optional<std::string>(value) : std::nullopt;
            // Each test starts with none of the three set, whatever the machine's own locale is.
            unsetenv(VARIABLES[i]);
        }
        previous = &Culture::Current();
    }
    void TearDown() override {
        for (size_t i = 0; i < 3; ++i) {
            if (saved[i])
                setenv(VARIABLES[i], saved[i]->c_str(), 1);
            else
                unsetenv(VARIABLES[i]);
        }
        Culture::SetCurrent(*previous);
    }

    static constexpr const char* VARIABLES[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::optional<std::string> saved[3];
    const Culture* previous = nullptr;
};

}  // namespace

TEST(Culture, LocaleNamesSelectCultures) {
    struct Case {
        const char* locale;
        const char* culture;
    };
    // Encoding and modifier suffixes such as ".UTF-8" and "@euro" make no difference, and a bare
    // "de" is enough. Names without a supported culture give the invariant one, whose name is
    // empty, rather than an error.
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE"}, {"de_DE", "de-DE"}, {"de", "de-DE"},       {"de_DE@euro", "de-DE"},
        {"en_US.UTF-8", "en-US"}, {"en_US", "en-US"}, {"C", ""},              {"POSIX", ""},
        {"C.UTF-8", ""},          {"", ""},           {"fr_FR.UTF-8", ""},    {"nonsense", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Culture::FromLocaleName(c.locale).Name(), c.culture) << c.locale;
}

TEST_F(CultureEnvironment, EnvironmentPrefersLcAllThenLcNumericThenLang) {
    EXPECT_EQ(Culture::FromEnvironment().Name(), "");
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(Culture::FromEnvironment().Name(), "en-US");
    setenv("LC_NUMERIC", "de_DE.UTF-8", 1);
    EXPECT_EQ(Culture::FromEnvironment().Name(), "de-DE");
    // "C" names the invariant culture, so LC_ALL must win here even though LC_NUMERIC asks for
    // German.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(Culture::FromEnvironment().Name(), "");
    // An empty variable does not count.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(Culture::FromEnvironment().Name(), "de-DE");
}

TEST(Culture, NamesAreCaseInsensitiveAndUnknownNamesFailClearly) {
    EXPECT_EQ(&Culture::FromName(""), &Culture::Invariant());
    EXPECT_EQ(&Culture::FromName("inv"), &Culture::Invariant());
    EXPECT_EQ(&Culture::FromName("Invariant"), &Culture::Invariant());
    EXPECT_EQ(&Culture::FromName("en-us"), &Culture::EnUs());
    EXPECT_EQ(&Culture::FromName("de_DE"), &Culture::DeDe());
    // The same unknown name gives null here but an exception from FromName, whose message must
    // contain the name.
    EXPECT_EQ(Culture::TryFromName("fr-FR"), nullptr);
    try {
        Culture::FromName("fr-FR");
        FAIL() << "no error for an unknown culture";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("fr-FR"), std::string::npos) << e.what();
    }
}

TEST_F(CultureEnvironment, ScopeSetsTheCultureAndRestoresItAlsoOnException) {
    // Starts from a culture that neither scope below uses, so a missed restore shows up.
    Culture::SetCurrent(Culture::EnUs());
    {
        CultureScope german(Culture::DeDe());
        EXPECT_EQ(&Culture::Current(), &Culture::DeDe());
        {
            CultureScope invariant(Culture::Invariant());
            EXPECT_EQ(&Culture::Current(), &Culture::Invariant());
        }
        EXPECT_EQ(&Culture::Current(), &Culture::DeDe());
    }
    EXPECT_EQ(&Culture::Current(), &Culture::EnUs());
    try {
        CultureScope german(Culture::DeDe());
        // Stack unwinding destroys the scope before the handler runs, and that destructor is what
        // restores the culture.
        throw std::runtime_error("evaluation failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(&Culture::Current(), &Culture::EnUs());
}

TEST_F(CultureEnvironment, CurrentCultureIsTheDefaultForParsingAndFormatting) {
    CultureScope german(Culture::DeDe());
    // In German the dot groups digits and the comma marks decimals, so this is 1234.5.
    const Decimal value = Decimal::Parse("1.234,5");
    EXPECT_EQ(value.ToString(Culture::Invariant()), "1234.5");
    // Without a format no group separators are written; "N2" adds them and pads to two decimals.
    EXPECT_EQ(value.ToString(), "1234,5");
    EXPECT_EQ(value.ToString("N2"), "1.234,50");
    EXPECT_EQ(engine::DateTime(2020, 2, 1).ToString("d"), "01.02.2020");
    // German reads the day first, so this is 1 February; month-first reading would give 1.
    EXPECT_EQ(engine::DateTime::Parse("1/2/2020").Month(), 2);
}
