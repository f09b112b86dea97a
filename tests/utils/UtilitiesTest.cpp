/*
 * Pins down the general helpers with small inputs whose results can be worked out by hand: random
 * choice, number and time text, colours, geometry, JSON text, scene search, file writing and the
 * clipboard. Random cases set the seed first, so each run makes the same draws. Cases that expect
 * a message hold a LogCapture, which has to exist before the call under test. The scene and file
 * cases use the engine fixture for its nodes and data folder, while the clipboard cases depend on
 * whether SDL's video part is running.
 */
#include "utils/Utilities.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "data/CityDef.h"
#include "engine/core/Random.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "utils/Bezier3D.h"
#include "utils/IntRange.h"
#include "utils/JsonUtils.h"

using Morvane::Utils::Utilities;

namespace {

struct Item : Morvane::Utils::IWeighted {
  explicit Item(int w) : weight(w) {}
  int weight;
  int Weight() const override { return weight; }
};

// Shared pointers let the tests compare the chosen item by identity, so equal weights cannot be
// confused.
std::vector<std::shared_ptr<Item>> Items(std::initializer_list<int> weights) {
  std::vector<std::shared_ptr<Item>> items;
  for (int w : weights) items.push_back(std::make_shared<Item>(w));
  return items;
}

TEST(UtilitiesRandomTest, WeightedChoiceSkipsZeroWeightsAndFallsBackToTheLast) {
  engine::Random::InitState(7);
  // The total is 5 and all of it belongs to the middle item. With only zeros no item can win a
  // draw, and the last one is returned.
  auto middle = Items({0, 5, 0});
  auto zeros = Items({0, 0, 0});
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(Utilities::GetRandomFromWeights(middle, 0), middle[1]);
    EXPECT_EQ(Utilities::GetRandomFromWeights(zeros, 0), zeros[2]);
  }
  EXPECT_EQ(Utilities::GetRandomFromWeights(Items({}), 0), nullptr);
}

TEST(UtilitiesRandomTest, IntegerWeightsMapEachDrawToItsIndex) {
  // The draw is r = Range(0, 5) over weights 2, 3: r in {0, 1} gives 0, r in {2, 3, 4} gives 1.
  std::map<int, int> seen;
  for (uint32_t seed = 1; seed < 200; ++seed) {
    engine::Random::InitState(seed);
    const int draw = engine::Random::Range(0, 5);
    // Seeded again so that the function makes the very draw just noted. This holds only while its
    // first draw is that same Range(0, 5).
    engine::Random::InitState(seed);
    const int index = Utilities::GetRandomFromWeights(std::vector<int>{2, 3}, 0);
    EXPECT_EQ(index, draw < 2 ? 0 : 1) << "draw " << draw;
    seen[draw]++;
  }
  // All five draws must have turned up, or part of the mapping went unchecked.
  EXPECT_EQ(seen.size(), 5u);
  // This overload returns an index, so an empty list gives -1 where the item overloads give null.
  EXPECT_EQ(Utilities::GetRandomFromWeights(std::vector<int>{}, 0), -1);
  EXPECT_EQ(Utilities::GetRandomFromWeights(std::vector<int>{0}, 0), 0);
  EXPECT_EQ(Utilities::GetRandomFromWeights(std::vector<int>{0, 0, 0}, 0), 2);
}

// Weights come from table cells; a sum past the int range must not wrap (a wrapped total made
// every draw land on the first item).
TEST(UtilitiesRandomTest, WeightSumsBeyondTheIntRangeDoNotWrap) {
  constexpr int huge = std::numeric_limits<int>::max();
  engine::Random::InitState(9);
  // The weights add up to 2^31, one more than a 32-bit int can hold. Item 0 would win only one
  // draw in that many.
  auto items = Items({1, huge});
  std::vector<Item*> raw = {items[0].get(), items[1].get()};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Utilities::GetRandomFromWeights(std::vector<int>{1, huge}, 0), 1);
    EXPECT_EQ(Utilities::GetRandomFromWeights(raw, 0), raw[1]);
    EXPECT_EQ(Utilities::GetRandomFromWeights(items, 0), items[1]);
  }
}

TEST(UtilitiesRandomTest, ShuffleIsAPermutationAndLeavesTinyListsAlone) {
  engine::Random::InitState(3);
  std::vector<int> lanes{0, 1, 2, 3};
  std::map<std::vector<int>, int> orders;
  // 2000 shuffles over 24 orders are about 83 for each, so an order that never appears means a
  // biased shuffle.
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> copy = lanes;
    Utilities::Shuffle(copy);
    std::vector<int> sorted = copy;
    // Equal to the input once sorted: no value was lost or doubled.
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, lanes);
    orders[copy]++;
  }
  EXPECT_EQ(orders.size(), 24u);  // every order of four turns up
  std::vector<int> one{9};
  Utilities::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{9});
  std::vector<int> none;
  Utilities::Shuffle(none);
  EXPECT_TRUE(none.empty());
}

TEST(UtilitiesRandomTest, RandomEnumWithExclusionNeverReturnsTheExcluded) {
  engine::Random::InitState(11);
  std::map<CityDef::CityType, int> seen;
  for (int i = 0; i < 400; ++i) {
    // The argument is the value to leave out, not a default.
    auto city = Utilities::GetRandomEnum<CityDef::CityType>(CityDef::CityType::CITY2);
    EXPECT_NE(city, CityDef::CityType::CITY2);
    seen[city]++;
  }
  // The three remaining cities all turn up, so the exclusion does not cost a neighbouring value
  // its turn.
  EXPECT_EQ(seen.size(), 3u);
}

TEST(UtilitiesRandomTest, GetRandomOfEmptyListIsNothing) {
  EXPECT_EQ(Utilities::GetRandom(std::vector<Item*>{}), nullptr);
  EXPECT_EQ(Utilities::GetRandom(std::vector<int>{4}), 4);
}

TEST(IntRangeTest, ParsesAndDraws) {
  struct Case {
    const char* text;
    IntRange expected;
  } cases[] = {{"3-7", {3, 7}}, {"5", {5, 5}}, {"", {0, 0}}, {"x-4", {0, 4}}, {"2-y", {2, 0}}};
  for (const auto& c : cases) EXPECT_EQ(IntRange::Parse(c.text), c.expected) << c.text;
  engine::Random::InitState(5);
  IntRange range{3, 4};
  std::set<int> values;
  for (int i = 0; i < 100; ++i) values.insert(range.GetValue());
  // Both ends can be drawn.
  EXPECT_EQ(values, (std::set<int>{3, 4}));
}

TEST(UtilitiesTest, WrapUsesTheWidthMaxMinusMin) {
  testing_support::LogCapture log;
  EXPECT_EQ(Utilities::Wrap(12, 0, 10), 2);
  // The width is 10, not 11: -1 + 10 = 9, and -25 needs three widths to reach 5.
  EXPECT_EQ(Utilities::Wrap(-1, 0, 10), 9);
  // The maximum is itself in range and is not folded to 0.
  EXPECT_EQ(Utilities::Wrap(10, 0, 10), 10);
  EXPECT_EQ(Utilities::Wrap(-25, 0, 10), 5);
  EXPECT_FLOAT_EQ(Utilities::Wrap(370.0f, 0.0f, 360.0f), 10.0f);
  // With min above max the value comes back unchanged and an error is logged.
  EXPECT_EQ(Utilities::Wrap(5, 10, 0), 5);
  EXPECT_TRUE(log.Has("Illegal min max values"));
  EXPECT_TRUE(Utilities::Between(5, 5, 7));
  EXPECT_FALSE(Utilities::Between(8u, 5u, 7u));
}

TEST(UtilitiesTest, OrdinalSuffixes) {
  // 11 to 13 take "th" despite their last digit, and so does 111, which goes by its last two
  // digits; 102 goes by its 2. Zero and negative numbers have no suffix.
  const std::pair<int, const char*> cases[] = {{1, "st"}, {2, "nd"},  {3, "rd"}, {4, "th"}, {11, "th"}, {12, "th"},
                                               {13, "th"}, {21, "st"}, {111, "th"}, {102, "nd"}, {0, ""}, {-3, ""}};
  for (const auto& [n, suffix] : cases) EXPECT_EQ(Utilities::GetOrdinalString(n), suffix) << n;
}

TEST(UtilitiesTest, ResourceValuesGroupDigitsInThrees) {
  // Digits are grouped from the right and the sign is not counted, so -1500 becomes "-1 500".
  const std::pair<long long, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1 000"}, {1234567, "1 234 567"}, {-1500, "-1 500"}, {100000000, "100 000 000"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(Utilities::ToResourceValue(amount), text) << amount;
}

TEST(UtilitiesTest, Durations) {
  using std::chrono::seconds;
  EXPECT_EQ(Utilities::SpanToTime(45.0), "45s");
  EXPECT_EQ(Utilities::SpanToTime(seconds(9 * 60 + 3)), "9m 3s");
  // At most two units are shown. Nine minutes still carry their seconds, twelve no longer do.
  EXPECT_EQ(Utilities::SpanToTime(seconds(12 * 60 + 3)), "12m");
  EXPECT_EQ(Utilities::SpanToTime(seconds(2 * 3600 + 5 * 60)), "2h 5m");
  EXPECT_EQ(Utilities::SpanToTime(seconds(86400 + 3 * 3600)), "1d 3h");
  EXPECT_EQ(Utilities::SpanToTimeStatic(seconds(2 * 3600 + 5 * 60)), "2h5m");
  // This form has no space between units and leaves out a second unit that is zero.
  EXPECT_EQ(Utilities::SpanToTimeStatic(seconds(2 * 3600)), "2h");
  EXPECT_EQ(Utilities::SpanToTimeStatic(seconds(9 * 60)), "9m");
  EXPECT_EQ(Utilities::SpanToTimeStatic(seconds(9 * 60 + 3)), "9m3s");
  // Only the leading unit is kept; the colon marks that smaller ones follow, and plain seconds
  // have none.
  EXPECT_EQ(Utilities::SpanToTimeShort(seconds(2 * 3600 + 5)), "2:");
  EXPECT_EQ(Utilities::SpanToTimeShort(seconds(42)), "42");
}

// Durations beyond the span range (a corrupt timer, a far-future date) are shown as the longest
// span rather than reaching an undefined conversion.
TEST(UtilitiesTest, DurationsBeyondTheSpanRangeShowTheLongestSpan) {
  // The longest span is 2^63 - 1 seconds: 106751991167300 days leave 55807 seconds, which is 15
  // full hours.
  EXPECT_EQ(Utilities::SpanToTime(1e300), "106751991167300d 15h");
  EXPECT_EQ(Utilities::SpanToTime(-1e300), "-106751991167300d 15h");
  // The smallest value has no positive counterpart in 64 bits, so its sign cannot simply be
  // flipped before formatting.
  EXPECT_EQ(Utilities::SpanToTime(std::chrono::seconds::min()), "-106751991167300d 15h");
  EXPECT_EQ(Utilities::SpanToTimeShort(std::chrono::seconds::min()), "-106751991167300:");
}

TEST(UtilitiesTest, UnixTimestampsRoundDownToWholeSeconds) {
  auto t = Utilities::FromUnixTimestamp(1700000000.75);
  // The fraction .75 is dropped, not rounded up to the next second.
  EXPECT_EQ(Utilities::ToUnixTimestamp(t), 1700000000.0);
  EXPECT_EQ(Utilities::ToUnixTimestampInt(Utilities::FromUnixTimestampInt(86400)), 86400);
}

TEST(UtilitiesTest, Md5IsLowerCaseHex) {
  // Each byte takes two digits, a small one with a leading zero, so the text is 32 characters long
  // even for empty input.
  EXPECT_EQ(Utilities::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Utilities::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(UtilitiesTest, ResponseCodes) {
  testing_support::LogCapture log;
  EXPECT_EQ(Utilities::ParseResponseCode("HTTP/1.1 404 Not Found"), 404);
  // A status line needs three parts; without the reason phrase it is rejected and gives 0.
  EXPECT_EQ(Utilities::ParseResponseCode("HTTP/1.1 200"), 0);
  EXPECT_TRUE(log.Has("invalid response status: HTTP/1.1 200"));
  EXPECT_EQ(Utilities::ParseResponseCode("HTTP/1.1 OK fine"), 0);
  EXPECT_TRUE(log.Has("invalid response code: OK"));
}

TEST(UtilitiesTest, Colours) {
  EXPECT_EQ(Utilities::GetColor(0xFF8000), glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
  // Here the lowest byte is alpha: 0x80 is 128 of 255. GetColor has no such byte and makes the
  // colour opaque.
  EXPECT_EQ(Utilities::GetColor32(0x00FF0080), glm::vec4(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));
  // A type unknown to the helper: having a `color` member is enough.
  struct Tinted {
    glm::vec4 color{0.2f, 0.3f, 0.4f, 1.0f};
  } tinted;
  Utilities::SetAlpha(tinted, 0.5f);
  EXPECT_EQ(tinted.color, glm::vec4(0.2f, 0.3f, 0.4f, 0.5f));
  engine::Material material(nullptr);
  material.SetMainColor({0.1f, 0.2f, 0.3f, 1.0f});
  Utilities::SetAlpha(&material, 0.25f);
  EXPECT_EQ(material.GetMainColor(), glm::vec4(0.1f, 0.2f, 0.3f, 0.25f));
}

TEST(UtilitiesTest, RotateMatrixByQuarterTurns) {
  using M = std::vector<std::vector<int>>;
  const M m{{1, 2, 3}, {4, 5, 6}};  // 2 x 3
  // One turn goes counter-clockwise: the last column, 3 and 6, becomes the first row, and 2 x 3
  // becomes 3 x 2.
  EXPECT_EQ(*Utilities::RotateMatrix<int>(m, 1), (M{{3, 6}, {2, 5}, {1, 4}}));
  EXPECT_EQ(*Utilities::RotateMatrix<int>(m, 2), (M{{6, 5, 4}, {3, 2, 1}}));
  EXPECT_EQ(*Utilities::RotateMatrix<int>(m, 3), (M{{4, 1}, {5, 2}, {6, 3}}));
  EXPECT_EQ(*Utilities::RotateMatrix<int>(m, 4), m);
  // A negative number of turns or no matrix at all gives no result instead of an error.
  EXPECT_FALSE(Utilities::RotateMatrix<int>(m, -1).has_value());
  EXPECT_FALSE(Utilities::RotateMatrix<int>(std::nullopt, 1).has_value());
}

TEST(UtilitiesTest, RayFromCentreMeetsTheBorder) {
  engine::Rect rect(0, 0, 10, 4);
  EXPECT_EQ(Utilities::IntersectionWithRayFromCenter(rect, {20, 2}), glm::vec2(10, 2));
  // The centre is (5, 2). A target inside the rectangle gives only the direction, so the ray runs
  // on to the top edge at y = 4.
  EXPECT_EQ(Utilities::IntersectionWithRayFromCenter(rect, {5, 3}), glm::vec2(5, 4));
  // The target is the centre itself, which gives no direction; the centre is returned.
  EXPECT_EQ(Utilities::IntersectionWithRayFromCenter(rect, {5, 2}), glm::vec2(5, 2));
}

TEST(UtilitiesTest, BezierClampsAndHonoursRelativeControlPoints) {
  Morvane::Utils::Bezier3D curve({0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {4, 0, 0}, true);
  // A relative control point counts from its own end: (4, 0, 0) + (0, 1, 0).
  EXPECT_EQ(curve.c1, glm::vec3(4, 1, 0));
  EXPECT_EQ(curve.GetPoint(-1.0f), glm::vec3(0, 0, 0));
  EXPECT_EQ(curve.GetPoint(2.0f), glm::vec3(4, 0, 0));
  EXPECT_EQ(curve.GetPoint(0.5f), Utilities::Bezier(curve.p0, curve.c0, curve.c1, curve.p1, 0.5f));
}

TEST(UtilitiesTest, JsonText) {
  using namespace Morvane::Utils;
  // Two spaces, because the opening and the closing brace each bring their own.
  EXPECT_EQ(JsonUtils::ToJsonString(JsonDictionary{}), "{  }");
  JsonDictionary d{{"level", 3}, {"name", "Harbour"}, {"none", JsonValue{}},
                   {"nested", JsonDictionary{{"a", "b"}}}, {"list", JsonArray{1, "x"}}};
  EXPECT_EQ(JsonUtils::ToJsonString(d),
            R"({ "level": "3", "name": "Harbour", "none": "", "nested": { "a": "b" }, "list": [ 1, x ] })");
}

class UtilitiesSceneTest : public testing_support::EngineFixture {};

TEST_F(UtilitiesSceneTest, HierarchyHelpers) {
  engine::Node* root = MakeRoot();
  engine::Node* a = root->AddChild("Wheel");
  engine::Node* b = root->AddChild("Body");
  engine::Node* deep = b->AddChild("Wheel");
  // Inactive on purpose: the search must also go below hidden nodes.
  b->SetActive(false);
  EXPECT_EQ(Utilities::FindDeepChildren(root, "Wheel"), (std::vector<engine::Node*>{a, deep}));
  EXPECT_TRUE(Utilities::FindDeepChildren(root, "Nope").empty());
  EXPECT_EQ(Utilities::GetHierarchyPath(deep), "Root/Body/Wheel");
  auto* c = root->AddComponent<engine::Component>();
  Utilities::SetLayer(c, 5, true);
  EXPECT_EQ(deep->layer, 5);
  // Without the flag only the component's own node changes, so `deep` keeps the 5 set before.
  Utilities::SetLayer(c, 2, false);
  EXPECT_EQ(root->layer, 2);
  EXPECT_EQ(deep->layer, 5);
}

TEST_F(UtilitiesSceneTest, WriteTextFileAppendsALineBreak) {
  auto path = dataDir.Path() / "out.txt";
  ASSERT_TRUE(Utilities::WriteTextFile(path, "hello"));
  EXPECT_EQ(testing_support::ReadFile(path), "hello\n");
  ASSERT_TRUE(Utilities::WriteTextFile(path, "again"));
  // The second write replaces the first text rather than adding to it.
  EXPECT_EQ(testing_support::ReadFile(path), "again\n");
  // A folder that does not exist is not created; the call reports failure.
  EXPECT_FALSE(Utilities::WriteTextFile(dataDir.Path() / "missing" / "x.txt", "x"));
}

}  // namespace

namespace {

TEST(UtilitiesClipBoardTest, WithoutAWindowTheProcessKeepsTheText) {
  // The precondition of this case: with video running, the text would go to the system clipboard
  // instead.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  // Covers a two-byte UTF-8 character, an empty text that must replace the one before it, and a
  // line break.
  for (const char* text : {"Level 7 \xc3\xa9", "", "two\nlines"}) {
    Morvane::Utils::Utilities::clipBoard(text);
    EXPECT_EQ(Morvane::Utils::Utilities::clipBoard(), text);
  }
}

TEST(UtilitiesClipBoardTest, WithAWindowItIsTheSystemClipboard) {
  // Machines without a display may have no video driver; the case is then skipped, not failed.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video driver: " << SDL_GetError();
  Morvane::Utils::Utilities::clipBoard("copied in the game");
  char* system = SDL_GetClipboardText();
  EXPECT_STREQ(system, "copied in the game");
  // SDL returns a copy that the caller must free.
  SDL_free(system);
  // Set past the helper, so the next read shows that it asks SDL and does not answer with the text
  // it stored last.
  ASSERT_EQ(SDL_SetClipboardText("copied elsewhere"), 0);
  EXPECT_EQ(Morvane::Utils::Utilities::clipBoard(), "copied elsewhere");
  // Video is shut down again because the case above requires it to be off, whatever the order or
  // repetition of the tests.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
