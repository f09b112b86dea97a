// Decimal behaviour the reference vectors do not pin: integer conversions, error kinds,
// rounding ties, the general format's scale and a few format-string corners.

#include "engine/platform/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace engine {
// Readable failure messages.
void PrintTo(const Decimal& d, std::ostream* os) { *os << d.ToString(Culture::Invariant()); }
}  // namespace engine

using engine::Culture;
using engine::Decimal;
using engine::DecimalError;

namespace {

// Pins Decimal's behaviour through text: D parses a literal, the operation under test runs, and S
// prints the result in the invariant culture, so one expected string covers sign, digits and scale
// together. KindOf turns a thrown DecimalError into a value that can be compared. Because parsing
// and printing sit inside the arithmetic checks too, a change to either can fail tests that are
// not about text. The tests share no mutable state and can run in any order.
const Culture& Inv() { return Culture::Invariant(); }
Decimal D(const char* text) { return Decimal::Parse(text, Inv()); }
std::string S(const Decimal& d) { return d.ToString(Inv()); }

// The action's result is discarded, since only the throw matters. Without a throw, ADD_FAILURE has
// already failed the test, so the FORMAT returned at the end cannot make a check that expects
// FORMAT pass. Exceptions of other types go on to the test framework.
template <typename F>
DecimalError::Kind KindOf(F action) {
    try {
        action();
    } catch (const DecimalError& e) {
        return e.GetKind();
    }
    ADD_FAILURE() << "no DecimalError thrown";
    return DecimalError::Kind::FORMAT;
}

}  // namespace

TEST(Decimal, IntegersConvertExactly) {
    EXPECT_EQ(S(Decimal(0)), "0");
    EXPECT_EQ(S(Decimal(std::numeric_limits<int32_t>::min())), "-2147483648");
    // The magnitude, 9223372036854775808, is one more than int64_t can hold, so the conversion
    // cannot simply negate the argument as a signed value.
    EXPECT_EQ(S(Decimal(std::numeric_limits<int64_t>::min())), "-9223372036854775808");
    EXPECT_EQ(S(Decimal(std::numeric_limits<uint64_t>::max())), "18446744073709551615");
    EXPECT_EQ(S(Decimal::MaxValue()), "79228162514264337593543950335");
    EXPECT_EQ(S(Decimal::MinValue()), "-79228162514264337593543950335");
}

TEST(Decimal, ToIntegerTruncatesTowardZeroAndRejectsOutOfRange) {
    // The range applies to the whole part after truncation: 2147483647.9 lies above the int32_t
    // maximum but is accepted as 2147483647, while 2147483648 is the first value refused.
    EXPECT_EQ(D("2147483647.9").ToInt32(), 2147483647);
    EXPECT_EQ(D("-2147483648.9").ToInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(D("-2.7").ToInt32(), -2);
    EXPECT_EQ(D("-0.5").ToInt32(), 0);
    EXPECT_EQ(KindOf([] { D("2147483648").ToInt32(); }), DecimalError::Kind::OVERFLOW);
    EXPECT_EQ(KindOf([] { D("-2147483649").ToInt32(); }), DecimalError::Kind::OVERFLOW);
    EXPECT_EQ(D("-9223372036854775808.5").ToInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(KindOf([] { D("9223372036854775808").ToInt64(); }), DecimalError::Kind::OVERFLOW);
}

TEST(Decimal, ArithmeticKeepsScaleAsTheRulesSay) {
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* result;
    };
    // Sums keep the larger scale (2 and 0 give 2.50) and products add the scales (1 + 1 gives
    // 3.00). A remainder takes the dividend's sign, and 1 % 2.00 stays "1" with the dividend's own
    // scale.
    const Case cases[] = {
        {"1.50", '+', "1", "2.50"},   {"1.5", '*', "2.0", "3.00"}, {"4.00", '/', "2", "2.00"},
        {"1", '/', "4", "0.25"},      {"1", '/', "3", "0.3333333333333333333333333333"},
        {"7", '%', "3", "1"},         {"-7", '%', "3", "-1"},      {"7", '%', "-3", "1"},
        {"7.5", '%', "2", "1.5"},     {"3", '%', "3.00", "0.00"},  {"1", '%', "2.00", "1"},
        {"5", '-', "5.000", "0.000"}, {"0.1", '+', "0.2", "0.3"},
        // Ties in the 29th decimal go to the even digit.
        {"0.0000000000000000000000000015", '*', "0.1", "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000025", '*', "0.1", "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000025", '*', "0.3", "0.0000000000000000000000000008"},
    };
    for (const Case& c : cases) {
        const Decimal a = D(c.a), b = D(c.b);
        const Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : c.op == '/' ? a / b : a % b;
        // Compared as text because == ignores scale and would accept 2.5 for 2.50.
        EXPECT_EQ(S(r), c.result) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(Decimal, ErrorsHaveTheirKinds) {
    EXPECT_EQ(KindOf([] { return D("1") / D("0.00"); }), DecimalError::Kind::DIVIDE_BY_ZERO);
    EXPECT_EQ(KindOf([] { return D("0") % D("0"); }), DecimalError::Kind::DIVIDE_BY_ZERO);
    EXPECT_EQ(KindOf([] { return Decimal::MaxValue() + Decimal(1); }), DecimalError::Kind::OVERFLOW);
    // The exact result ends in 335.5 and the coefficient has no room for a decimal. The tie goes
    // to the even neighbour, 336, which is 2^96 and out of range.
    EXPECT_EQ(KindOf([] { return Decimal::MinValue() - D("0.5"); }), DecimalError::Kind::OVERFLOW);
    EXPECT_EQ(KindOf([] { return Decimal::MaxValue() * D("1.1"); }), DecimalError::Kind::OVERFLOW);
    EXPECT_EQ(KindOf([] { return Decimal::MaxValue() / D("0.5"); }), DecimalError::Kind::OVERFLOW);
    // 28 is the largest scale, so 29 is refused even for a coefficient of 1.
    EXPECT_EQ(KindOf([] { return Decimal::FromParts(1, 0, false, 29); }), DecimalError::Kind::OVERFLOW);
    EXPECT_EQ(KindOf([] { return Decimal::Parse("1.5x", Inv()); }), DecimalError::Kind::FORMAT);
    EXPECT_EQ(KindOf([] { return Decimal::Parse("- 5", Inv()); }), DecimalError::Kind::FORMAT);
    // The coefficient's last digit is odd, so the half rounds up into bit 96.
    EXPECT_EQ(KindOf([] { return Decimal::Parse("79228162514264337593543950335.5", Inv()); }),
              DecimalError::Kind::OVERFLOW);
    EXPECT_FALSE(Decimal::TryParse("1e3", Inv()).has_value());
}

TEST(Decimal, SameValueInAnotherScaleIsEqual) {
    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_EQ(D("-0"), D("0.000"));
    EXPECT_LT(D("-0.01"), D("0"));
    EXPECT_GT(Decimal::MaxValue(), D("79228162514264337593543950334"));
    EXPECT_EQ(D("1.50").Scale(), 2);
    // The ordering is weak, not strong: equivalent values can still differ in scale, and so in
    // their printed text.
    EXPECT_EQ(D("2.50") <=> D("2.5"), std::weak_ordering::equivalent);
}

TEST(Decimal, BinaryFloatingPointConversions) {
    // The double sum is 0.30000000000000004; the conversion drops the stray 17th significant
    // digit.
    EXPECT_EQ(S(Decimal::FromDouble(0.1 + 0.2)), "0.3");
    EXPECT_EQ(S(Decimal::FromDouble(-0.0)), "0");
    EXPECT_EQ(S(Decimal::FromDouble(1e-30)), "0");
    // Widened to double, 0.1f is about 0.10000000149, so a float has to be cut to fewer digits
    // than a double.
    EXPECT_EQ(S(Decimal::FromFloat(0.1f)), "0.1");
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e29, -8e28})
        EXPECT_EQ(KindOf([bad] { return Decimal::FromDouble(bad); }), DecimalError::Kind::OVERFLOW) << bad;
    EXPECT_EQ(KindOf([] { return Decimal::FromFloat(std::numeric_limits<float>::infinity()); }),
              DecimalError::Kind::OVERFLOW);
    EXPECT_EQ(D("-2.5").ToDouble(), -2.5);
    // The 96-bit coefficient does not fit a double's 53-bit significand. Both sides round to 2^96.
    EXPECT_EQ(Decimal::MaxValue().ToDouble(), 79228162514264337593543950335.0);
}

TEST(Decimal, RoundAndTruncate) {
    EXPECT_EQ(S(D("2.5").Round()), "2");
    EXPECT_EQ(S(D("3.5").Round()), "4");
    // Exactly half way between -1.23 and -1.24; the even last digit wins. Only 2.5 above tells
    // this rule from rounding half away from zero.
    EXPECT_EQ(S(D("-1.2350").Round(2)), "-1.24");
    // Asking for more decimals than the value has does not pad it with zeros.
    EXPECT_EQ(S(D("1.2").Round(3)), "1.2");
    EXPECT_EQ(S(D("-7.99").Truncate()), "-7");
}

TEST(Decimal, FormatStringCorners) {
    const Decimal v = D("1234.5678");
    for (const char* bad : {"D", "X", "R", "Z", "d2", "x8"})
        EXPECT_EQ(KindOf([&] { return v.ToString(bad, Inv()); }), DecimalError::Kind::FORMAT) << bad;
    // A precision has at most two digits; longer is a custom pattern, so no format string can
    // ask for a billion zeros.
    EXPECT_EQ(v.ToString("F100", Inv()), "F11235");
    // Five characters for "1234" and the decimal separator, then the 99 decimals.
    EXPECT_EQ(v.ToString("F99", Inv()).size(), 5u + 99u);
    // The three escaped bytes form one UTF-8 character that multiplies the value by 1000 and is
    // itself printed.
    EXPECT_EQ(D("0.5").ToString("0\xE2\x80\xB0", Inv()), "500\xE2\x80\xB0");
    // A comma after the last digit placeholder divides by 1000: 1234.567 rounds to 1235.
    EXPECT_EQ(D("1234567").ToString("0,", Inv()), "1235");
    // The backslash must escape the whole three-byte character, not just its first byte. The
    // literal is split because a hex escape would otherwise swallow the following 0 as another
    // digit.
    EXPECT_EQ(v.ToString("\\\xE2\x82\xAC" "0", Inv()), "\xE2\x82\xAC" "1235");
    // The value is negative, but it rounds to 0 at this precision, so the third section is used
    // instead of the parenthesised one.
    EXPECT_EQ(D("-0.4").ToString("0;(0);zero", Inv()), "zero");
    EXPECT_EQ(D("2.50").ToString(Culture::DeDe()), "2,50");
}
