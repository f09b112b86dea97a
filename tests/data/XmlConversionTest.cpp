// The XML twins of the cell conversions, read from a small document of the shape an editor
// would write.

#include "data/XmlConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/CityDef.h"

namespace {

using Morvane::Utils::XmlConversion;

// Each attribute sets up one case for the tests below, good or malformed. The line breaks inside
// name and the comment at the start of note matter to the text checks.
constexpr const char* CAR = R"(<?xml version="1.0"?>
<car id="7" speed="12.5" badSpeed="fast" empty="" enabled="TRUE" off="yes" city="city2" cityExact="CITY2"
     colour="#80FF0000" shortColour="#F00" badColour="#80GG0000"
     offset="1.5,2,-3" size="4,5" tint="0.1,0.2,0.3,0.4" turn="0,90,0" brokenOffset="1,x,3">
  <name>
    Blue <b>Rocket</b>
  </name>
  <note><!-- first a comment -->first text<b>bold</b>second text</note>
  <blank/>
  <script><![CDATA[a < b]]></script>
</car>)";

// Parses the document anew for each test, so the attribute edits in one test can't reach another.
class XmlConversionTest : public ::testing::Test {
 protected:
  // pugixml drops comments by default. They are kept here so that the comment in note really
  // stands before the text that has to be found.
  XmlConversionTest() { EXPECT_TRUE(doc.load_string(CAR, pugi::parse_default | pugi::parse_comments)); }
  // A path that matches nothing gives an empty node, which is how the tests pass in a missing
  // value.
  pugi::xpath_node At(const char* path) const { return doc.select_node(path); }

  pugi::xml_document doc;
};

TEST_F(XmlConversionTest, ValuesOfAttributesAndTextNodes) {
  EXPECT_EQ(XmlConversion::GetValue(At("car/@speed"), "x"), "12.5");
  EXPECT_EQ(XmlConversion::GetValue(At("car/@empty"), "x"), "x") << "an empty value gives the default";
  EXPECT_EQ(XmlConversion::GetValue(At("car/@missing"), "x"), "x");
  EXPECT_EQ(XmlConversion::GetValue(At("car/blank"), "x"), "x") << "an element has no value";
  EXPECT_EQ(XmlConversion::GetValue(At("car/script/text()"), "x"), "a < b");

  // The type of the default picks the conversion: the same speed attribute is text above, a float
  // here and an int below.
  EXPECT_FLOAT_EQ(XmlConversion::GetValue(At("car/@speed"), 1.0f), 12.5f);
  EXPECT_FLOAT_EQ(XmlConversion::GetValue(At("car/@badSpeed"), 1.0f), 1.0f);
  EXPECT_EQ(XmlConversion::GetValue(At("car/@id"), -1), 7);
  EXPECT_EQ(XmlConversion::GetValue(At("car/@speed"), -1), -1) << "as ToInt: 12.5 is no integer";
  EXPECT_EQ(XmlConversion::GetValue(At("car/@missing"), -1), -1);
}

TEST_F(XmlConversionTest, TruthValuesFallBackOnlyWithoutANode) {
  // The default is true throughout, so each false must come from the node itself: yes, an empty
  // value and an element without a value all read as false.
  const std::pair<const char*, bool> cases[] = {
      {"car/@enabled", true}, {"car/@off", false}, {"car/@empty", false}, {"car/blank", false}, {"car/@missing", true},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(XmlConversion::GetValue(At(path), true), expected) << path;
}

TEST_F(XmlConversionTest, VectorsAndRotationsAreStrict) {
  EXPECT_EQ(XmlConversion::GetValue(At("car/@offset"), glm::vec3(9.0f)), glm::vec3(1.5f, 2.0f, -3.0f));
  EXPECT_EQ(XmlConversion::GetValue(At("car/@size"), glm::vec2(9.0f)), glm::vec2(4.0f, 5.0f));
  EXPECT_EQ(XmlConversion::GetValue(At("car/@tint"), glm::vec4(9.0f)), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
  // Only a missing node gives the default; a value that is present but malformed throws, as the
  // last two checks show.
  EXPECT_EQ(XmlConversion::GetValue(At("car/@missing"), glm::vec3(9.0f)), glm::vec3(9.0f));
  const glm::quat turn = XmlConversion::GetValue(At("car/@turn"), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The angles are degrees: 90 about y turns +z onto +x. The small tolerance is needed because the
  // float sine and cosine are not exact.
  const glm::vec3 forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
  EXPECT_THROW(XmlConversion::GetValue(At("car/@brokenOffset"), glm::vec3(0.0f)), TableError);
  EXPECT_THROW(XmlConversion::GetValue(At("car/@size"), glm::vec3(0.0f)), TableError) << "a part is missing";
}

TEST_F(XmlConversionTest, ColoursAreHashAlphaRedGreenBlue) {
  const glm::vec4 fallback(0.0f, 0.0f, 1.0f, 1.0f);
  // Alpha comes first: in #80FF0000 the 80 is alpha, 128 of 255, and FF is red. Read with alpha
  // last, red would be 128 of 255 instead.
  const glm::vec4 colour = XmlConversion::GetValueColor(At("car/@colour"), fallback);
  EXPECT_FLOAT_EQ(colour.r, 1.0f);
  EXPECT_FLOAT_EQ(colour.g, 0.0f);
  EXPECT_FLOAT_EQ(colour.b, 0.0f);
  EXPECT_FLOAT_EQ(colour.a, 128.0f / 255.0f);
  // Three digits, a digit that is not hexadecimal, a value without the hash and a missing node all
  // give the fallback; none of them throws.
  for (const char* path : {"car/@shortColour", "car/@badColour", "car/@speed", "car/@missing"}) {
    EXPECT_EQ(XmlConversion::GetValueColor(At(path), fallback), fallback) << path;
  }
}

TEST_F(XmlConversionTest, EnumsByNameIgnoringCaseOrExactly) {
  using City = CityDef::CityType;
  // GetEnum ignores case and falls back to its default for unknown, empty or missing values.
  // GetValueEnum takes no default, so a wrong case or a missing node throws.
  EXPECT_EQ(XmlConversion::GetEnum(At("car/@city"), City::CITY), City::CITY2);
  EXPECT_EQ(XmlConversion::GetEnum(At("car/@speed"), City::CITY3), City::CITY3);
  EXPECT_EQ(XmlConversion::GetEnum(At("car/@empty"), City::CITY3), City::CITY3);
  EXPECT_EQ(XmlConversion::GetEnum(At("car/@missing"), City::CITY3), City::CITY3);
  EXPECT_EQ(XmlConversion::GetValueEnum<City>(At("car/@cityExact")), City::CITY2);
  EXPECT_THROW(XmlConversion::GetValueEnum<City>(At("car/@city")), TableError) << "exact case only";
  EXPECT_THROW(XmlConversion::GetValueEnum<City>(At("car/@missing")), TableError);
}

TEST_F(XmlConversionTest, InnerTextAndFirstTextChild) {
  // Text of nested elements is joined in document order, and the line break and indent around it
  // are gone, while the space before Rocket stays.
  EXPECT_EQ(XmlConversion::GetValueNode(At("car/name"), "x"), "Blue Rocket");
  EXPECT_EQ(XmlConversion::GetValueNode(At("car/@id"), "x"), "7");
  // An element that exists but is empty gives empty text here, whereas GetValueText below gives
  // the default for the same element.
  EXPECT_EQ(XmlConversion::GetValueNode(At("car/blank"), "x"), "");
  EXPECT_EQ(XmlConversion::GetValueNode(At("car/missing"), "x"), "x");
  // Only the first piece of text directly under note counts; the bold part and the text after it
  // are left out.
  EXPECT_EQ(XmlConversion::GetValueText(At("car/note"), "x"), "first text") << "comments are skipped";
  EXPECT_EQ(XmlConversion::GetValueText(At("car/script"), "x"), "a < b");
  EXPECT_EQ(XmlConversion::GetValueText(At("car/blank"), "x"), "x");
  EXPECT_EQ(XmlConversion::GetValueText(At("car/missing"), "x"), "x");
}

TEST_F(XmlConversionTest, SetAttributeReplacesOrRemoves) {
  // The node is a handle into the document, so the edits change the document itself.
  pugi::xml_node car = doc.child("car");
  XmlConversion::SetAttribute(car, "id", "8");
  EXPECT_STREQ(car.attribute("id").value(), "8");
  // The id began as the first attribute. Replacing it removes the old one and adds the new one at
  // the end, so the attribute order changes.
  EXPECT_STREQ(car.last_attribute().name(), "id") << "appended anew";
  XmlConversion::SetAttribute(car, "speed", std::nullopt);
  EXPECT_FALSE(car.attribute("speed"));
  // An empty string still creates the attribute; only nullopt removes it.
  XmlConversion::SetAttribute(car, "fresh", "");
  EXPECT_TRUE(car.attribute("fresh"));
}

TEST(XmlConversionValidityTest, NaNAndInfinityAreInvalid) {
  const float inf = std::numeric_limits<float>::infinity();
  // Negative and zero parts are valid. The checks below put one bad part in x, y and z in turn,
  // since a single one must be enough to reject the vector.
  EXPECT_TRUE(XmlConversion::IsValid(glm::vec3(1.0f, -2.0f, 0.0f)));
  EXPECT_FALSE(XmlConversion::IsValid(glm::vec3(std::nanf(""), 0.0f, 0.0f)));
  EXPECT_FALSE(XmlConversion::IsValid(glm::vec3(0.0f, inf, 0.0f)));
  EXPECT_FALSE(XmlConversion::IsValid(glm::vec3(0.0f, 0.0f, -inf)));
}

}  // namespace
