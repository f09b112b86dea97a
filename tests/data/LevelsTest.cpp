/*
 * Builds small tab-separated level tables in memory and checks how Levels turns them into
 * definitions and rules, and how it picks a definition for a level number. `Def` makes a row
 * description, `Row` writes it out in the column order of HEADER, and `Table` puts a notes line
 * and the header in front. Parsing fills `Defs` and, from rows with a condition, `LevelMaps`.
 * `Get` then tries the rules in table order and falls back to a random definition. Evaluations are
 * logged, so several tests read the log to see which rules were tried.
 */
#include "data/Levels.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/platform/Culture.h"
#include "tests/support/LogCapture.h"

using testing_support::LogCapture;

namespace {

// `Row` writes its cells by position, so a column added or moved here needs the same change there.
// There is no newline at the end because `Table` may still append the two rule columns.
const char* HEADER =
    "ENABLED\tID\tCITY\tMaxSpeed\tMinSpeed\tLevelLength\tTrafficSpacing\tCoinReward\tTrafficSpeed\tHEIGHT\t"
    "SPEED_OFFSET\tMinimumWidthSpeed\tSlowModelWidth\tFastModelWidth\tShadowWidth\tDistanceBetweenObstacles\t"
    "TrafficPercentage\tSpeedDifferenceInPercent\tSPEED_REWARD\tSPEED_THRESHOLD\tFINISH_REWARD\tBENDS_AMP\t"
    "BENDS_LOOP\tBENDS_OFFSET\tCOINS_DISTANCE\tCOINS_LOOP\tSAFE_SPEED";

// Holds the cells that tests vary, as raw text so that malformed values can be written too. The
// remaining cells are fixed in `Row`.
struct RowSpec {
  std::string enabled = "TRUE";
  std::string id = "1";
  std::string city = "CITY";
  std::string height = "1,1.5";
  std::string speedOffset = "1,1";
  std::string obstacles = "0";
  // Left empty, the row gives a definition but no rule.
  std::string condition;
  std::string resolve;
};

std::string Row(const RowSpec& r, bool withRules) {
  std::string row = r.enabled + "\t" + r.id + "\t" + r.city + "\t60\t30\t90\t35\t2\t1.2\t" + r.height + "\t" +
                    r.speedOffset + "\t0.5\t1\t0.5\t0.7\t" + r.obstacles + "\t0.4\t0.3\t2.5\t0.8\t40\t1\t90\t0.5\t6\t70\t0.3";
  // Must match the flag `Table` used for the header, or rows and header would differ in their
  // number of cells.
  if (withRules) row += "\t" + r.condition + "\t" + r.resolve;
  return row;
}

std::string Table(const std::vector<RowSpec>& rows, bool withRules = true) {
  std::string text = std::string("notes\n") + HEADER + (withRules ? "\tCONDITION\tRESOLVE\n" : "\n");
  for (const auto& r : rows) text += Row(r, withRules) + "\n";
  return text;
}

RowSpec Def(int id, std::string condition = "", std::string resolve = "") {
  RowSpec r;
  r.id = std::to_string(id);
  r.condition = std::move(condition);
  r.resolve = std::move(resolve);
  return r;
}

TEST(LevelsTest, ReadsEveryColumn) {
  Levels levels;
  RowSpec r = Def(4);
  r.city = "CITY3";
  r.obstacles = "4-9";
  ASSERT_TRUE(levels.Parse(Table({r})));
  ASSERT_EQ(levels.NumberOfLevels(), 1);
  // Apart from id, city and obstacle distance, the expected numbers below are the fixed cells of
  // `Row`, so the two have to be changed together.
  const LevelDef& d = *levels.Defs[0];
  EXPECT_EQ(d.id, 4);
  EXPECT_EQ(d.city, CityDef::CityType::CITY3);
  EXPECT_EQ(d.maxSpeed, 60);
  EXPECT_EQ(d.minSpeed, 30);
  EXPECT_EQ(d.length, 90);
  EXPECT_EQ(d.trafficSpacing, 35);
  EXPECT_EQ(d.coinReward, 2);
  EXPECT_FLOAT_EQ(d.trafficSpeed, 1.2f);
  EXPECT_FLOAT_EQ(d.minimumWidthSpeed, 0.5f);
  EXPECT_FLOAT_EQ(d.fastModelWidth, 0.5f);
  EXPECT_FLOAT_EQ(d.shadowWidth, 0.7f);
  EXPECT_EQ(d.minDistanceBetweenObstacles, 4);
  EXPECT_EQ(d.maxDistanceBetweenObstacles, 9);
  EXPECT_FLOAT_EQ(d.trafficPercentage, 0.4f);
  EXPECT_FLOAT_EQ(d.speedDifferenceInPercent, 0.3f);
  EXPECT_FLOAT_EQ(d.speedReward, 2.5f);
  EXPECT_FLOAT_EQ(d.speedThreshold, 0.8f);
  EXPECT_EQ(d.finishReward, 40);
  EXPECT_FLOAT_EQ(d.bendsAmplitude, 1);
  EXPECT_FLOAT_EQ(d.bendsLoop, 90);
  EXPECT_FLOAT_EQ(d.bendsOffset, 0.5f);
  EXPECT_FLOAT_EQ(d.coinsDistance, 6);
  EXPECT_FLOAT_EQ(d.coinsLoop, 70);
  EXPECT_FLOAT_EQ(d.safeSpeed, 0.3f);
}

TEST(LevelsTest, PairsAndRanges) {
  struct Case {
    std::string height, obstacles;
    float minHeight, maxHeight;
    int minObstacle, maxObstacle;
  };
  // A missing or unreadable half of HEIGHT takes its default, 1.0 for the lower and 1.5 for the
  // upper: "0.8," gives 0.8 to 1.5 and "x,2,9" gives 1.0 to 2.0. A single obstacle number serves
  // as both ends, so "6" gives 6 to 6. Blanks around the numbers are accepted and a third part is
  // ignored.
  const Case cases[] = {
      {"0.8,1.2", "6", 0.8f, 1.2f, 6, 6},
      {"0.8,", "4-9", 0.8f, 1.5f, 4, 9},
      {",", " 3 - 5 ", 1.0f, 1.5f, 3, 5},
      {"x,2,9", "4-9-12", 1.0f, 2.0f, 4, 9},
  };
  for (const auto& c : cases) {
    Levels levels;
    RowSpec r = Def(1);
    r.height = c.height;
    r.obstacles = c.obstacles;
    ASSERT_TRUE(levels.Parse(Table({r}))) << c.height;
    EXPECT_FLOAT_EQ(levels.Defs[0]->minHeight, c.minHeight) << c.height;
    EXPECT_FLOAT_EQ(levels.Defs[0]->maxHeight, c.maxHeight) << c.height;
    EXPECT_EQ(levels.Defs[0]->minDistanceBetweenObstacles, c.minObstacle) << c.obstacles;
    EXPECT_EQ(levels.Defs[0]->maxDistanceBetweenObstacles, c.maxObstacle) << c.obstacles;
  }
}

TEST(LevelsTest, StrictCellsFailWithTheirColumn) {
  struct Case {
    std::string column;
    std::function<void(RowSpec&)> spoil;
  };
  // The comma in a pair is required: "0.8" fails, although "0.8," is accepted with a default. The
  // two rule cases fail as well, so syntax errors in rules come up during parsing and not when a
  // level is first asked for.
  const Case cases[] = {
      {"HEIGHT", [](RowSpec& r) { r.height = "0.8"; }},
      {"SPEED_OFFSET", [](RowSpec& r) { r.speedOffset = ""; }},
      {"DistanceBetweenObstacles", [](RowSpec& r) { r.obstacles = ""; }},
      {"DistanceBetweenObstacles", [](RowSpec& r) { r.obstacles = "4-x"; }},
      {"DistanceBetweenObstacles", [](RowSpec& r) { r.obstacles = "1.5"; }},
      {"CONDITION", [](RowSpec& r) { r.condition = "LEVEL >"; r.resolve = "1"; }},
      {"RESOLVE", [](RowSpec& r) { r.condition = "true"; r.resolve = "1 +* 2"; }},
  };
  for (const auto& c : cases) {
    Levels levels;
    // Loads a good table first, with id 1 and one rule, so there is something to keep when the
    // second table fails.
    ASSERT_TRUE(levels.Parse(Table({Def(1, "true", "1")})));
    RowSpec bad = Def(2);
    c.spoil(bad);
    try {
      levels.Parse(Table({Def(5), bad}));
      ADD_FAILURE() << c.column << " accepted";
    } catch (const TableError& error) {
      EXPECT_EQ(error.Table(), "LevelsCONTROL");
      EXPECT_EQ(error.Line(), 4);
      EXPECT_EQ(error.Column(), c.column);
    }
    // A table that fails keeps the definitions and rules of the last good one, together.
    ASSERT_EQ(levels.NumberOfLevels(), 1);
    // Id 5 here would mean that rows read before the error had already been taken over.
    EXPECT_EQ(levels.Defs[0]->id, 1);
    EXPECT_EQ(levels.LevelMaps.size(), 1u);
  }
}

TEST(LevelsTest, DisabledAndNegativeRowsGiveNeitherDefinitionNorRule) {
  Levels levels;
  RowSpec off = Def(1, "true", "1");
  off.enabled = "FALSE";
  RowSpec negative = Def(-3, "true", "1");
  ASSERT_TRUE(levels.Parse(Table({off, negative, Def(2), Def(2)})));
  EXPECT_EQ(levels.NumberOfLevels(), 2);  // duplicate ids are both kept
  // Neither Def(2) has a condition, so a rule found here could only come from one of the two
  // dropped rows.
  EXPECT_TRUE(levels.LevelMaps.empty());
}

TEST(LevelsTest, EmptyTableAndEmptyTextAndTooLowLevels) {
  LogCapture log;
  Levels levels;
  EXPECT_EQ(levels.Get(1), nullptr);
  EXPECT_FALSE(levels.Parse(""));
  EXPECT_TRUE(log.Has("#Levels# No data"));
  ASSERT_TRUE(levels.Parse(Table({Def(1, "LEVEL = 1", "7"), Def(7)})));
  EXPECT_TRUE(log.Has("#Levels# Parsed 2 items"));
  // Levels below 1 are treated as level 1, so the rule applies and gives 7. Without that the pick
  // would be random and could return id 1.
  EXPECT_EQ(levels.Get(0)->id, 7);
  EXPECT_EQ(levels.Get(-50)->id, 7);
}

TEST(LevelsTest, WithoutRulesEveryLevelIsRandom) {
  Levels levels;
  ASSERT_TRUE(levels.Parse(Table({Def(1), Def(2), Def(3)}, false)));
  EXPECT_TRUE(levels.LevelMaps.empty());
  // A fixed seed makes the draws repeatable, so the check that 100 of them reach all three ids
  // cannot fail by chance.
  engine::Random::InitState(11);
  std::set<int> ids;
  for (int i = 0; i < 100; ++i) ids.insert(levels.Get(5)->id);
  EXPECT_EQ(ids.size(), 3u);
}

TEST(LevelsTest, RulesMapLevelsInTableOrderAndLogEachEvaluation) {
  Levels levels;
  // The second rule splits the ids from 4 up to, but not including, 10 into blocks of three, 4-6
  // and 7-9, and a level keeps its place within its block. Level 5 is the middle of the first
  // block, so it gives 5 or 8.
  std::vector<RowSpec> rows{Def(1, "LEVEL <= 3", "LEVEL"), Def(2), Def(3, "LEVEL > 3", "RANDOM_GROUP(LEVEL, 4, 10, 3)")};
  for (int id = 4; id <= 9; ++id) rows.push_back(Def(id));
  ASSERT_TRUE(levels.Parse(Table(rows)));
  ASSERT_EQ(levels.LevelMaps.size(), 2u);
  for (int level = 1; level <= 3; ++level) EXPECT_EQ(levels.Get(level)->id, level);
  // Created after the first three lookups, so it holds only the evaluations made for level 5.
  LogCapture log;
  auto def = levels.Get(5);
  ASSERT_TRUE(def);
  EXPECT_TRUE(def->id == 5 || def->id == 8) << def->id;  // block 4-6 maps onto 4-6 or 7-9
  // Compares the whole log: the first condition fails, so its RESOLVE is never evaluated, and the
  // second rule logs both its condition and its result.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Evaluate: LEVEL <= 3 = False", "Evaluate: LEVEL > 3 = True",
                                                    "Evaluate: RANDOM_GROUP(LEVEL, 4, 10, 3) = " +
                                                        std::to_string(def->id)}));
  // The same level always plays the same definition.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(levels.Get(5), def);
}

TEST(LevelsTest, ResolveTruncatesTowardZero) {
  Levels levels;
  // Rounding would turn 7.9 into 8, and rounding down would turn -0.5 into -1. Neither id exists,
  // so the fallback would be random; cutting off the fraction gives 7 and 0.
  ASSERT_TRUE(levels.Parse(Table({Def(0, "LEVEL = 1", "7.9"), Def(7, "LEVEL = 2", "-0.5")})));
  EXPECT_EQ(levels.Get(1)->id, 7);
  EXPECT_EQ(levels.Get(2)->id, 0);
}

TEST(LevelsTest, FailingRulesFallBackToARandomDefinition) {
  struct Case {
    std::string condition, resolve;
  };
  const Case cases[] = {
      {"LEVEL + 1", "1"},           // a number where a truth value is due
      {"true", "'one'"},            // a text where a number is due
      {"level > 0", "1"},           // a variable that is never set
      {"true", "LEVEL * 10000000000"},  // beyond 32 bits
  };
  for (const auto& c : cases) {
    Levels levels;
    // The second rule would match any level, so a search that went on after the failure would
    // leave its result in the log.
    ASSERT_TRUE(levels.Parse(Table({Def(1, c.condition, c.resolve), Def(2, "true", "2")})));
    LogCapture log;
    auto def = levels.Get(3);
    ASSERT_TRUE(def) << c.condition;
    // The exception does not reach the caller: `Get` logs it once and still returns a definition.
    // In the last case level 3 gives 30000000000, far above the 32-bit limit of 2147483647.
    EXPECT_EQ(log.Of(engine::LogLevel::EXCEPTION).size(), 1u) << c.condition;
    // The failure ends the search: the second rule is not tried.
    EXPECT_FALSE(log.Has("Evaluate: 2 = 2")) << c.condition;
  }
}

TEST(LevelsTest, UnknownIdGivesRandomWithoutTryingLaterRules) {
  Levels levels;
  ASSERT_TRUE(levels.Parse(Table({Def(1, "true", "99"), Def(2, "true", "2")})));
  LogCapture log;
  ASSERT_TRUE(levels.Get(1));
  // Both conditions read "true", so a single log entry shows that the second rule was not
  // evaluated after id 99 was not found.
  EXPECT_EQ(log.Count("Evaluate: true = True"), 1);
  EXPECT_TRUE(log.Has("Evaluate: 99 = 99"));
}

TEST(LevelsTest, CommaDecimalDeviceMapsLikeEveryOther) {
  Levels invariantLevels, germanLevels;
  // From level 4 on the first rule holds, since 4 * 0.5 = 2, and gives 6, 7.5 cut to 7, and 9.
  // Levels 1 to 3 fall through to the second rule and give 2.
  const std::string table = Table({Def(1, "LEVEL * 0.5 >= 2", "LEVEL * 1.5"), Def(2, "true", "2"), Def(6), Def(7), Def(9)});
  std::vector<int> expected, german;
  {
    engine::CultureScope scope(engine::Culture::Invariant());
    ASSERT_TRUE(invariantLevels.Parse(table));
    for (int level = 1; level <= 6; ++level) expected.push_back(invariantLevels.Get(level)->id);
  }
  {
    // In German notation the dot groups thousands. Read that way, 0.5 would become 5 and the first
    // rule would already match at level 1.
    engine::CultureScope scope(engine::Culture::DeDe());
    ASSERT_TRUE(germanLevels.Parse(table));
    for (int level = 1; level <= 6; ++level) german.push_back(germanLevels.Get(level)->id);
    // And a table parsed elsewhere evaluates alike on a German device.
    for (int level = 1; level <= 6; ++level) EXPECT_EQ(invariantLevels.Get(level)->id, expected[level - 1]);
    EXPECT_EQ(&engine::Culture::Current(), &engine::Culture::DeDe());  // the guard restores the culture
  }
  EXPECT_EQ(expected, (std::vector<int>{2, 2, 2, 6, 7, 9}));
  EXPECT_EQ(german, expected);
}

}  // namespace

namespace {

TEST(LevelsTest, AnIdPlaysTheFirstDefinitionWithItWhateverItsSize) {
  Levels levels;
  RowSpec first = Def(7, "true", "LEVEL");
  first.height = "1,1.1";
  RowSpec second = Def(7);
  // Differs from the first row with id 7 only in its upper height, which is how the check below
  // tells which of the two was returned.
  second.height = "1,1.9";
  // Ids are out of order, repeated and far apart, so a lookup that took the id for a position in
  // the table would fail here.
  ASSERT_TRUE(levels.Parse(Table({first, Def(3), second, Def(5000), Def(0)})));
  const struct {
    int level;
    int id;
  } cases[] = {{7, 7}, {3, 3}, {5000, 5000}};
  for (const auto& c : cases) {
    auto def = levels.Get(c.level);
    ASSERT_TRUE(def) << c.level;
    EXPECT_EQ(def->id, c.id) << c.level;
  }
  EXPECT_FLOAT_EQ(levels.Get(7)->maxHeight, 1.1f);
  EXPECT_EQ(levels.GetById(0)->id, 0);
  EXPECT_EQ(levels.GetById(4), nullptr);
  EXPECT_EQ(levels.GetById(-1), nullptr);

  // Definitions added by hand after the table was read are found as well.
  auto added = std::make_shared<LevelDef>(*levels.Defs[1]);
  // The copy gets an id that no parsed row has, so finding 8 can only mean finding this object.
  added->id = 8;
  // Goes straight into `Defs` without a new parse, so an index built only while parsing would miss
  // it.
  levels.Defs.push_back(added);
  EXPECT_EQ(levels.GetById(8), added);
  EXPECT_EQ(levels.Get(8), added);
}

TEST(LevelsTest, RulesWithoutTheLevelVariableStillApply) {
  Levels levels;
  ASSERT_TRUE(levels.Parse(Table({Def(1, "1 < 2", "2"), Def(2)})));
  ASSERT_EQ(levels.LevelMaps.size(), 1u);
  // The condition does not mention LEVEL, so there is no variable to set, and evaluation has to
  // cope with the null.
  EXPECT_EQ(levels.LevelMaps[0].conditionLevel, nullptr);
  // Had the rule been skipped, the random fallback could have returned id 1 as well.
  for (int level = 1; level <= 3; ++level) EXPECT_EQ(levels.Get(level)->id, 2);
}

}  // namespace
