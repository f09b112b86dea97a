// Reading and writing the save game's JSON form.

#include "data/SaveData.h"

#include <gtest/gtest.h>

#include "tests/support/Fixtures.h"

namespace {

// Pins down how a save record becomes JSON text and comes back. FromJson has three outcomes: text
// that is no JSON object throws SaveDataError, the text null gives no record, and an object gives
// a record in which a bad value costs only its own field and is noted in the optional problems
// list. Ranges are not its business; Validate enforces those in a separate call on the record. The
// parameterized suites run one test body over a table of cases, so a new case is usually one more
// row.
TEST(SaveDataTest, ANewRecordIsWrittenInFieldOrderWithoutWhiteSpace) {
  EXPECT_EQ(SaveData().ToJson(),
            R"({"level":1,"coins":0,"adsWatched":0,"removedAds":false,"highScore":0,"carCurrent":-1,"carsOwned":null,)"
            R"("muted":false,"haptics":true,"steeringPercent":100,"leftHanded":false,"frameRateCap":60})");
  SaveData data;
  data.level = 12;
  data.coins = 340;
  data.removedAds = true;
  data.carCurrent = 7;
  // carsOwned is optional: unset it is written as null, as in the new record above, while a set
  // list is written in its own order.
  data.carsOwned = std::vector<int>{3, 7};
  data.muted = true;
  data.steeringPercent = 150;
  data.frameRateCap = 30;
  EXPECT_EQ(data.ToJson(),
            R"({"level":12,"coins":340,"adsWatched":0,"removedAds":true,"highScore":0,"carCurrent":7,"carsOwned":[3,7],)"
            R"("muted":true,"haptics":true,"steeringPercent":150,"leftHanded":false,"frameRateCap":30})");
}

TEST(SaveDataTest, WrittenRecordsReadBackEqual) {
  SaveData data;
  // Level -4 is below the 1 that Validate would enforce, so getting it back unchanged shows that
  // reading does not clamp.
  data.level = -4;
  data.coins = 2147483647;
  data.adsWatched = 9;
  data.highScore = 5;
  data.carCurrent = 3;
  data.carsOwned = std::vector<int>{3, 1, 20};
  data.muted = true;
  data.haptics = false;
  data.steeringPercent = 55;
  data.leftHanded = true;
  data.frameRateCap = 30;
  // FromJson returns an optional, so an empty result would also fail this comparison with a plain
  // record.
  EXPECT_EQ(SaveData::FromJson(data.ToJson()), data);
  EXPECT_EQ(SaveData::FromJson(SaveData().ToJson()), SaveData());
}

TEST(SaveDataTest, KeysMatchInAnyLetterCaseUnknownOnesAreIgnoredMissingOnesKeepDefaults) {
  const auto data = SaveData::FromJson(R"({ "LEVEL": 5, "Coins": 12, "removedads": true, "extra": {"a": [1]},
                                            "CarsOwned": [3, 9], "SteeringPercent": 80, "LEFTHANDED": true })");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->level, 5);
  EXPECT_EQ(data->coins, 12);
  EXPECT_TRUE(data->removedAds);
  EXPECT_EQ(data->carsOwned, (std::vector<int>{3, 9}));
  EXPECT_EQ(data->adsWatched, 0);
  EXPECT_EQ(data->carCurrent, -1);
  EXPECT_EQ(data->steeringPercent, 80);
  EXPECT_TRUE(data->leftHanded);
  EXPECT_TRUE(data->haptics);
  EXPECT_EQ(SaveData::FromJson("{}"), SaveData());
  // Both spellings match the same field, so 8 replaces the 2 read before it.
  EXPECT_EQ(SaveData::FromJson(R"({"level":2,"Level":8})")->level, 8) << "the later of two keys wins";
  // A whole number written with a decimal point still reads as an integer.
  EXPECT_EQ(SaveData::FromJson(R"({"level":4.0})")->level, 4);
}

TEST(SaveDataTest, ASaveFromBeforeTheSettingsKeepsItsProgressAndTakesTheDefaultSettings) {
  const std::string text = testing_support::ReadFixture("SaveBeforeSettings.json");
  // Empty text would make FromJson throw, so the test stops here with a clearer failure.
  ASSERT_FALSE(text.empty());
  const auto data = SaveData::FromJson(text);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->level, 27);
  EXPECT_EQ(data->coins, 1450);
  EXPECT_EQ(data->carsOwned, (std::vector<int>{3, 7, 12}));
  EXPECT_FALSE(data->muted);
  EXPECT_TRUE(data->haptics);
  EXPECT_EQ(data->steeringPercent, 100);
  EXPECT_FALSE(data->leftHanded);
  EXPECT_EQ(data->frameRateCap, 60);
}

TEST(SaveDataTest, SettingsOutsideTheirChoicesAreBroughtBackByValidation) {
  struct Case {
    int steering, cap, expectedSteering, expectedCap;
  };
  // The two settings are corrected differently. Steering moves to the nearer end of 50 to 200, so
  // 49 becomes 50 and 201 becomes 200. The frame rate cap is a choice of 30 or 60, and any other
  // value tried falls back to 60: 45, 0 and -30 do not go to 30.
  for (const Case& c : {Case{100, 60, 100, 60}, Case{50, 30, 50, 30}, Case{200, 60, 200, 60}, Case{49, 45, 50, 60},
                        Case{201, 0, 200, 60}, Case{-5, -30, 50, 60}, Case{100000, 120, 200, 60}}) {
    SaveData data;
    data.steeringPercent = c.steering;
    data.frameRateCap = c.cap;
    data.Validate();
    EXPECT_EQ(data.steeringPercent, c.expectedSteering) << c.steering;
    EXPECT_EQ(data.frameRateCap, c.expectedCap) << c.cap;
  }
}

TEST(SaveDataTest, FullScreenIsKeptOnlyOnceChosenAndAnUnreadableChoiceLeavesTheDevicesDefault) {
  struct Case {
    const char* text;
    // Three states: chosen on, chosen off, and nullopt for no choice made.
    std::optional<bool> expected;
  };
  // The number 1 and the text "false" can be read as a switch, so they count as choices. Null,
  // "big" and an array cannot, and they leave the field unset instead of turning it into false.
  for (const Case& c : {Case{"{}", std::nullopt}, Case{R"({"fullScreen":null})", std::nullopt},
                        Case{R"({"fullScreen":true})", true}, Case{R"({"FullScreen":false})", false},
                        Case{R"({"fullScreen":1})", true}, Case{R"({"fullScreen":"false"})", false},
                        Case{R"({"fullScreen":"big"})", std::nullopt}, Case{R"({"fullScreen":[true]})", std::nullopt}}) {
    const auto data = SaveData::FromJson(c.text);
    ASSERT_TRUE(data) << c.text;
    EXPECT_EQ(data->fullScreen, c.expected) << c.text;
  }
  SaveData data;
  // Unlike carsOwned, which is written as null when unset, this key is left out altogether.
  EXPECT_EQ(data.ToJson().find("fullScreen"), std::string::npos) << "a save written before the choice reads the same";
  data.fullScreen = false;
  // The closing brace in the searched text pins fullScreen as the last key, and false must be
  // written because it is a choice too.
  EXPECT_NE(data.ToJson().find(R"("frameRateCap":60,"fullScreen":false})"), std::string::npos) << data.ToJson();
  EXPECT_EQ(SaveData::FromJson(data.ToJson()), data);
}

TEST(SaveDataTest, NullTextYieldsNoRecord) {
  EXPECT_EQ(SaveData::FromJson("null"), std::nullopt);
  EXPECT_EQ(SaveData::FromJson(R"({"carsOwned":null})")->carsOwned, std::nullopt);
}

/// A carsOwned list of `count` ids cycling through `ids`, e.g. "[3,3,3]".
std::string RepeatedIds(const std::vector<int>& ids, int count) {
  std::string text = R"({"carCurrent":3,"carsOwned":[)";
  // The index wraps around ids, so {3, 7} with count 3 gives 3,7,3. ids must not be empty, or the
  // remainder divides by zero.
  for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(ids[static_cast<size_t>(i) % ids.size()]);
  return text + "]}";
}

struct DuplicateCase {
  const char* name;
  std::string text;
  std::vector<int> expectedOwned;
};

class SaveDataDuplicateTest : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(SaveDataDuplicateTest, ARepeatedCarIdIsReadOnceWhereItFirstAppears) {
  const auto data = SaveData::FromJson(GetParam().text);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->carsOwned, GetParam().expectedOwned);
}

// The order of first appearance is kept, not sorted: 7,3,7,1,3,1 becomes 7,3,1. The names returned
// by the lambda become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDataDuplicateTest,
    ::testing::Values(DuplicateCase{"Twice", R"({"carsOwned":[3,3]})", {3}},
                      DuplicateCase{"Interleaved", R"({"carsOwned":[7,3,7,1,3,1]})", {7, 3, 1}},
                      DuplicateCase{"DistinctUntouched", R"({"carsOwned":[9,3,1]})", {9, 3, 1}},
                      DuplicateCase{"AMillionCopies", RepeatedIds({3, 7}, 1'000'000), {3, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveDataTest, TextsThatAreNoJsonObjectThrowSaveDataError) {
  // The last text lacks its closing brace. Its level could be read, yet a cut-off save must throw
  // as a whole instead of giving a partial record. The text null is absent here because it yields
  // no record without throwing.
  for (const char* text : {"", "{", "not json", "[1,2]", "42", "\"text\"", R"({"level":12,"coins":"lots")"}) {
    EXPECT_THROW(SaveData::FromJson(text), SaveDataError) << text;
  }
}

struct FieldCase {
  const char* name;
  // One "key":value pair without braces; the test puts it last in an object and also takes the
  // key's name from it.
  const char* text;
  /// The record expected, from a new one.
  void (*expect)(SaveData& record);
};

class SaveDataFieldTest : public ::testing::TestWithParam<FieldCase> {};

// Every case stores a good level 7, 40 coins and car 9 beside the bad value (which replaces a
// good one of the same key): only the bad value may change, and it is reported once.
TEST_P(SaveDataFieldTest, ABadValueCostsOnlyItsOwnField) {
  const FieldCase& c = GetParam();
  // c.text comes last so that it overrides an earlier key of the same name: "level":"12" after
  // "level":7 must give 12.
  const std::string text = std::string(R"({"level":7,"coins":40,"carsOwned":[3,9],"carCurrent":9,)") + c.text + "}";
  std::vector<std::string> problems;
  const auto record = SaveData::FromJson(text, &problems);
  ASSERT_TRUE(record) << text;
  SaveData expected;
  expected.level = 7;
  expected.coins = 40;
  expected.carsOwned = std::vector<int>{3, 9};
  expected.carCurrent = 9;
  c.expect(expected);
  EXPECT_EQ(record->ToJson(), expected.ToJson()) << text;
  ASSERT_EQ(problems.size(), 1u) << text;
  // Cuts the key out from between the first two quotes: in "level":"12" the second quote is at
  // index 6, so five characters from index 1 give level. Finding the phrase at position 0 means
  // the message must begin with 'level' holds.
  EXPECT_EQ(problems[0].find('\'' + std::string(c.text).substr(1, std::string(c.text).find('"', 1) - 1) + "' holds "), 0u)
      << problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDataFieldTest,
    ::testing::Values(
        FieldCase{"LevelAsText", R"("level":"12")", [](SaveData& r) { r.level = 12; }},
        FieldCase{"CoinsWithAFraction", R"("coins":345.5)", [](SaveData& r) { r.coins = 345; }},
        FieldCase{"LevelBeyondInt32", R"("level":1000000000000)", [](SaveData& r) { r.level = 2147483647; }},
        FieldCase{"CoinsUnreadable", R"("coins":"lots")", [](SaveData& r) { r.coins = 0; }},
        FieldCase{"CarAsText", R"("carCurrent":"3")", [](SaveData& r) { r.carCurrent = 3; }},
        FieldCase{"MutedAsANumber", R"("muted":1)", [](SaveData& r) { r.muted = true; }},
        FieldCase{"HapticsAsZero", R"("haptics":0)", [](SaveData& r) { r.haptics = false; }},
        FieldCase{"SwitchAsText", R"("leftHanded":"TRUE")", [](SaveData& r) { r.leftHanded = true; }},
        FieldCase{"SwitchUnreadable", R"("removedAds":"yes")", [](SaveData&) {}},
        FieldCase{"SwitchNull", R"("leftHanded":null)", [](SaveData&) {}},
        FieldCase{"NumberUnreadable", R"("highScore":"lots")", [](SaveData&) {}},
        FieldCase{"NumberAsObject", R"("steeringPercent":{"a":1})", [](SaveData&) {}},
        FieldCase{"NumberNull", R"("frameRateCap":null)", [](SaveData&) {}},
        FieldCase{"BeyondInt32", R"("highScore":1000000000000)", [](SaveData& r) { r.highScore = 2147483647; }},
        FieldCase{"BelowInt32", R"("adsWatched":-2147483649)", [](SaveData& r) { r.adsWatched = -2147483647 - 1; }},
        FieldCase{"FarBeyond", R"("highScore":1e300)", [](SaveData& r) { r.highScore = 2147483647; }},
        FieldCase{"FractionAsText", R"("steeringPercent":" 150.9 ")", [](SaveData& r) { r.steeringPercent = 150; }}),
    [](const auto& info) { return std::string(info.param.name); });

struct CarsCase {
  const char* name;
  const char* text;
  std::optional<std::vector<int>> expected;
};

class SaveDataCarsTest : public ::testing::TestWithParam<CarsCase> {};

TEST_P(SaveDataCarsTest, OwnedCarsKeepEveryIdThatReads) {
  std::vector<std::string> problems;
  const auto record = SaveData::FromJson(std::string(R"({"level":5,"carsOwned":)") + GetParam().text + "}", &problems);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->carsOwned, GetParam().expected);
  EXPECT_EQ(record->level, 5);
  // One report covers the whole list, even for MixedArray, where several entries are not plain
  // integers.
  EXPECT_EQ(problems.size(), 1u);
}

// Text is split at its commas and goes through the same filtering: "3,x,4,3" loses x and the
// repeated 3. In MixedArray "7" reads as 7 and 1.5 as 1, while "x" and null are dropped. A lone
// number is not taken as a list of one.
INSTANTIATE_TEST_SUITE_P(Cases, SaveDataCarsTest,
                         ::testing::Values(CarsCase{"AsText", R"("3,4")", std::vector<int>{3, 4}},
                                           CarsCase{"AsTextWithJunk", R"("3,x,4,3")", std::vector<int>{3, 4}},
                                           CarsCase{"MixedArray", R"([3,"7",1.5,"x",null])", std::vector<int>{3, 7, 1}},
                                           CarsCase{"AnObject", R"({"a":3})", std::nullopt},
                                           CarsCase{"ANumber", "4", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveDataTest, ValidationBringsProgressIntoItsRange) {
  struct Case {
    int level, coins;
    int expectedLevel, expectedCoins;
  };
  // Level is held between 1 and LEVEL_MAX, tested at the limit and one above it. Coins have only
  // the lower bound 0, so 2147483647 stays.
  for (const Case& c : {Case{0, -5, 1, 0}, Case{-2147483647 - 1, 0, 1, 0}, Case{2147483647, 2147483647, SaveData::LEVEL_MAX, 2147483647},
                        Case{SaveData::LEVEL_MAX, 7, SaveData::LEVEL_MAX, 7}, Case{SaveData::LEVEL_MAX + 1, 0, SaveData::LEVEL_MAX, 0},
                        Case{12, 345, 12, 345}}) {
    SaveData data;
    data.level = c.level;
    data.coins = c.coins;
    data.highScore = -1;
    data.adsWatched = -3;
    data.Validate();
    EXPECT_EQ(data.level, c.expectedLevel) << c.level;
    EXPECT_EQ(data.coins, c.expectedCoins) << c.coins;
    EXPECT_EQ(data.highScore, 0);
    EXPECT_EQ(data.adsWatched, 0);
  }
}

struct ValidationCase {
  const char* name;
  // nullopt means no list was stored, which is a different input from an empty list but ends the
  // same way.
  std::optional<std::vector<int>> owned;
  int current;
  std::vector<int> expectedOwned;
  int expectedCurrent;
};

class SaveDataValidateTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(SaveDataValidateTest, EveryPlayerOwnsTheDefaultCarAndSelectsAnOwnedOne) {
  const ValidationCase& c = GetParam();
  SaveData data;
  data.carsOwned = c.owned;
  data.carCurrent = c.current;
  data.Validate();
  EXPECT_EQ(data.carsOwned, c.expectedOwned);
  EXPECT_EQ(data.carCurrent, c.expectedCurrent);
}

// Car 3 is the default. When missing it is appended, so {7} becomes {7, 3} and the selected 7
// stays. A selection outside the list, such as 5 with {3, 7}, falls back to 3. Repeated shows that
// Validate removes duplicates itself, which matters for lists that were set without going through
// FromJson.
INSTANTIATE_TEST_SUITE_P(Cases, SaveDataValidateTest,
                         ::testing::Values(ValidationCase{"FirstStart", std::nullopt, -1, {3}, 3},
                                           ValidationCase{"SelectedNotOwned", std::vector<int>{3, 7}, 5, {3, 7}, 3},
                                           ValidationCase{"SelectedOwned", std::vector<int>{3, 7}, 7, {3, 7}, 7},
                                           ValidationCase{"DefaultMissing", std::vector<int>{7}, 7, {7, 3}, 7},
                                           ValidationCase{"EmptyList", std::vector<int>{}, 3, {3}, 3},
                                           ValidationCase{"Repeated", std::vector<int>{7, 3, 7, 7, 3}, 7, {7, 3}, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
