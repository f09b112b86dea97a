/*
 * Checks how one table cell, an optional string, becomes a typed value. The conversions take a
 * default next to the cell, and an absent or empty cell yields it; the integer array has no
 * default and yields no value. Numbers, enums and colours also yield the default for text they
 * can't read, while vectors and quaternions throw TableError, so a broken one stops the parse. The
 * tests share no state and can run in any order.
 */
#include "data/CellConversion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/CityDef.h"
#include "data/TableError.h"

using Morvane::Utils::Cell;
using Morvane::Utils::CellConversion;

namespace {

// The default passed for these rows is -7, a number no readable row holds, so an expected -7 means
// the text was refused.
struct IntCase {
  Cell cell;
  int expected;
};

TEST(CellConversionTest, ToIntAcceptsOnlyWholeNumbersInRange) {
  const IntCase cases[] = {
      {std::nullopt, -7}, {"", -7},        {"12", 12},          {" 12 ", 12},         {"\t+12", 12},
      {"-12", -12},       {"12.5", -7},    {"1e3", -7},         {"2147483647", 2147483647},
      {"2147483648", -7}, {"-2147483648", INT32_MIN}, {"-2147483649", -7}, {"abc", -7}, {"1 2", -7},
      {"+", -7},          {"--1", -7},     {"99999999999999999999999", -7},
  };
  for (const auto& c : cases) {
    // The absent cell is replaced by a word in the message because dereferencing an empty optional
    // is undefined.
    EXPECT_EQ(CellConversion::ToInt(c.cell, -7), c.expected) << (c.cell ? std::string(*c.cell) : "<absent>");
  }
}

TEST(CellConversionTest, UnsignedAndByteRanges) {
  EXPECT_EQ(CellConversion::ToUInt("4294967295", 1), 4294967295u);
  // Out of range must give the default, not a wrapped value: 4294967296 would wrap to 0 and -1 to
  // 4294967295, so a default of 1 tells the cases apart.
  EXPECT_EQ(CellConversion::ToUInt("4294967296", 1), 1u);
  EXPECT_EQ(CellConversion::ToUInt("-1", 1), 1u);
  EXPECT_EQ(CellConversion::ToByte("255", 1), 255);
  EXPECT_EQ(CellConversion::ToByte("256", 1), 1);
  EXPECT_EQ(CellConversion::ToByte("", 9), 9);
}

TEST(CellConversionTest, ToFloatUsesPointDecimalsOnly) {
  struct Case {
    Cell cell;
    float expected;
  };
  // The refused rows expect 9. 1e50 is well formed but exceeds the float maximum of about 3.4e38,
  // and 1,5 is not read as 1.5 or cut to 1.
  const Case cases[] = {
      {std::nullopt, 9}, {"", 9},        {"1.5", 1.5f},  {"-0.25", -0.25f}, {"+2", 2},     {"1e3", 1000},
      {".5", 0.5f},      {" 3.5 ", 3.5f}, {"1,5", 9},    {"abc", 9},        {"inf", 9},    {"nan", 9},
      {"1e50", 9},       {"0x10", 9},     {"1.5x", 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellConversion::ToFloat(c.cell, 9), c.expected) << (c.cell ? std::string(*c.cell) : "<absent>");
  }
}

TEST(CellConversionTest, ToBoolIsTrueOnlyForTheWordTrue) {
  EXPECT_TRUE(CellConversion::ToBool("true", false));
  EXPECT_TRUE(CellConversion::ToBool("TRUE", false));
  EXPECT_TRUE(CellConversion::ToBool("tRuE", false));
  // Text other than the word gives false even though the default is true; the default counts for
  // empty and absent cells alone. The word is not trimmed, unlike numbers.
  EXPECT_FALSE(CellConversion::ToBool("1", true));
  EXPECT_FALSE(CellConversion::ToBool("yes", true));
  EXPECT_FALSE(CellConversion::ToBool(" true", true));
  EXPECT_TRUE(CellConversion::ToBool("", true));
  EXPECT_TRUE(CellConversion::ToBool(std::nullopt, true));
}

TEST(CellConversionTest, StringDefaultAndIntArray) {
  EXPECT_EQ(CellConversion::ToStringDefault(std::nullopt, "d"), "d");
  EXPECT_EQ(CellConversion::ToStringDefault("", "d"), "d");
  EXPECT_EQ(CellConversion::ToStringDefault(" x ", "d"), " x ");
  EXPECT_FALSE(CellConversion::ToIntArray("").has_value());
  EXPECT_FALSE(CellConversion::ToIntArray(std::nullopt).has_value());
  // An unreadable piece becomes 0 instead of being dropped, so later numbers keep their index. By
  // the same rule a lone comma is two empty pieces and gives two zeros.
  EXPECT_EQ(*CellConversion::ToIntArray("1,x,3"), (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(*CellConversion::ToIntArray("5"), (std::vector<int>{5}));
  EXPECT_EQ(*CellConversion::ToIntArray(","), (std::vector<int>{0, 0}));
}

TEST(CellConversionTest, ToEnumMatchesMemberNamesExactlyOrMemberValues) {
  using City = CityDef::CityType;
  EXPECT_EQ(CellConversion::ToEnum<City>("CITY2", City::CITY4), City::CITY2);
  EXPECT_EQ(CellConversion::ToEnum<City>(" CITY3 ", City::CITY4), City::CITY3);
  EXPECT_EQ(CellConversion::ToEnum<City>("city2", City::CITY4), City::CITY4);
  // Digits are matched against member values, not against the number in the name: 2 is the value
  // of CITY3.
  EXPECT_EQ(CellConversion::ToEnum<City>("2", City::CITY4), City::CITY3);
  // A number that names no member must not become a city the game has never heard of.
  EXPECT_EQ(CellConversion::ToEnum<City>("7", City::CITY4), City::CITY4);
  EXPECT_EQ(CellConversion::ToEnum<City>("", City::CITY4), City::CITY4);
  EXPECT_EQ(CellConversion::ToEnum<City>(std::nullopt, City::CITY4), City::CITY4);
}

TEST(CellConversionTest, ToColorReadsHtmlColours) {
  const glm::vec4 fallback{0.5f, 0.5f, 0.5f, 0.5f};
  EXPECT_EQ(CellConversion::ToColor("#ff0000", fallback), glm::vec4(1, 0, 0, 1));
  // The short form doubles each digit, so F00 reads as ff0000. In the four-digit form below, the
  // last digit 8 becomes 88 hex, which is 136 of 255 alpha.
  EXPECT_EQ(CellConversion::ToColor("#F00", fallback), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(CellConversion::ToColor("#0000ff80", fallback), glm::vec4(0, 0, 1, 128 / 255.0f));
  EXPECT_EQ(CellConversion::ToColor("#0f08", fallback), glm::vec4(0, 1, 0, 136 / 255.0f));
  EXPECT_EQ(CellConversion::ToColor("white", fallback), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(CellConversion::ToColor("#12345", fallback), fallback);
  EXPECT_EQ(CellConversion::ToColor("#gg0000", fallback), fallback);
  EXPECT_EQ(CellConversion::ToColor("nocolour", fallback), fallback);
  EXPECT_EQ(CellConversion::ToColor("", fallback), fallback);
}

TEST(CellConversionTest, VectorsAreStrict) {
  EXPECT_EQ(CellConversion::ToVector2("", 1, 2), glm::vec2(1, 2));
  EXPECT_EQ(CellConversion::ToVector3("1,2.5,-3", 0, 0, 0), glm::vec3(1, 2.5f, -3));
  // Surplus pieces are ignored, but too few or unreadable ones throw, as the next checks show.
  EXPECT_EQ(CellConversion::ToVector4("1,2,3,4,5", 0, 0, 0, 0), glm::vec4(1, 2, 3, 4));
  EXPECT_THROW(CellConversion::ToVector3("1,2", 0, 0, 0), TableError);
  EXPECT_THROW(CellConversion::ToVector2("1,x", 0, 0), TableError);
}

TEST(CellConversionTest, QuaternionTurnsAboutZThenXThenY) {
  const glm::quat identity = CellConversion::ToQuaternion("", 0, 0, 0, 1);
  // The defaults are passed as x, y, z, w while the glm constructor takes w first, so both sides
  // are the identity.
  EXPECT_EQ(identity, glm::quat(1, 0, 0, 0));
  // 90 degrees about y turns the forward axis (z) into the right axis (x).
  glm::vec3 turned = CellConversion::ToQuaternion("0,90,0", 0, 0, 0, 1) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(turned.x, 1, 1e-5);
  EXPECT_NEAR(turned.z, 0, 1e-5);
  // Order: z is applied first, then x, then y. (90, 90, 0): x first turns up (y) into forward
  // (z), then y turns forward into right (x).
  glm::vec3 up = CellConversion::ToQuaternion("90,90,0", 0, 0, 0, 1) * glm::vec3(0, 1, 0);
  // This check depends on the order: with y applied first, up would stay up and x would then turn
  // it to (0, 0, 1), leaving x at 0.
  EXPECT_NEAR(up.x, 1, 1e-5);
  EXPECT_NEAR(up.y, 0, 1e-5);
  EXPECT_THROW(CellConversion::ToQuaternion("1,2", 0, 0, 0, 1), TableError);
}

}  // namespace
