/*
 * Feeds small tab-separated texts to six data tables and checks which rows load, what gets logged
 * and what the draws return. A non-empty text opens with a line holding n, then the column names,
 * then the rows. Buildings have no ENABLED column; in the other tables it can drop a row. Filled
 * roads and obstacles get an Init between Parse and the first draw, while buildings and traffic
 * cars draw straight after Parse. Tests that compare sets of drawn ids seed the random generator
 * first, so their results repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/Buildings.h"
#include "data/Cities.h"
#include "data/Obstacles.h"
#include "data/Placeables.h"
#include "data/Roads.h"
#include "data/TrafficCars.h"
#include "engine/core/Random.h"
#include "tests/support/LogCapture.h"

using City = CityDef::CityType;
using testing_support::LogCapture;

namespace {

constexpr int DRAWS = 200;

TEST(WorldTablesTest, CitiesReadEnabledRowsAndLookUpByType) {
  LogCapture log;
  Cities cities;
  // The ID cell takes either a name or a number: 3 lands on CITY4. TRUE and true both enable a
  // row, so two of the three rows remain.
  ASSERT_TRUE(cities.Parse("n\nENABLED\tID\tSCENE\nTRUE\tCITY\tCity1\nFALSE\tCITY2\tCity2\ntrue\t3\tCity4\n"));
  EXPECT_TRUE(log.Has("#Cities# Parsed 2 items"));
  ASSERT_TRUE(cities.Get(City::CITY));
  EXPECT_EQ(cities.Get(City::CITY)->scene, "City1");
  EXPECT_EQ(cities.Get(City::CITY2), nullptr);
  EXPECT_EQ(cities.Get(City::CITY4)->scene, "City4");
}

TEST(WorldTablesTest, EmptyTextKeepsRowsAndWarnsWithTheRegistryPrefix) {
  struct Case {
    std::function<bool(std::string_view)> parse;
    std::string warning;
  };
  Cities cities;
  Roads roads;
  Buildings buildings;
  Placeables placeables;
  Obstacles obstacles;
  TrafficCars traffic;
  const Case cases[] = {
      {[&](std::string_view t) { return cities.Parse(t); }, "#Cities# No data"},
      {[&](std::string_view t) { return roads.Parse(t); }, "#Roads# No data"},
      {[&](std::string_view t) { return buildings.Parse(t); }, "#Buildings# No data"},
      {[&](std::string_view t) { return placeables.Parse(t); }, "#Pieces# No data"},
      {[&](std::string_view t) { return obstacles.Parse(t); }, "#Pieces# No data"},
      {[&](std::string_view t) { return traffic.Parse(t); }, "#TrafficCars# No data"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each table keeps the exact comparison below to that table's own warning.
    LogCapture log;
    EXPECT_FALSE(c.parse(""));
    EXPECT_EQ(log.Of(engine::LogLevel::WARNING), std::vector<std::string>{c.warning});
  }
  ASSERT_TRUE(obstacles.Parse("n\nENABLED\tID\tNAME\tTEMPLATE\tWEIGHT\nTRUE\t1\tA\tObstacle_A\t\n"));
  // An empty text returns false instead of throwing, and the row loaded just before stays.
  EXPECT_FALSE(obstacles.Parse(""));
  EXPECT_EQ(obstacles.Defs.size(), 1u);
}

TEST(WorldTablesTest, RoadDrawIsAlwaysTheLastEnabledRow) {
  Roads roads;
  // The city nope matches no name, yet its row still loads with CITY as the fallback. Row D is
  // disabled, which makes C the last of the three rows kept.
  ASSERT_TRUE(roads.Parse("n\nENABLED\tCITY\tID\tNAME\nTRUE\tCITY\t1\tA\nTRUE\tCITY2\t2\tB\nTRUE\tnope\t3\tC\nFALSE\tCITY\t4\tD\n"));
  roads.Init();
  ASSERT_EQ(roads.Defs.size(), 3u);
  EXPECT_EQ(roads.Defs[2]->city, City::CITY);  // unreadable city
  for (int i = 0; i < DRAWS; ++i) EXPECT_EQ(roads.GetRandom()->name, "C");
  // A table that was never filled gives null, even without Init.
  EXPECT_EQ(Roads().GetRandom(), nullptr);
}

TEST(WorldTablesTest, ObstacleWeightDefaultsToOne) {
  Obstacles obstacles;
  // The weight cells are blank, 0 and x. Blank and unreadable both count as 1 while a written 0
  // stays 0, so the sum is 1 + 0 + 1 = 2.
  ASSERT_TRUE(obstacles.Parse("n\nENABLED\tID\tNAME\tTEMPLATE\tWEIGHT\nTRUE\t1\tA\tOa\t\nTRUE\t2\tB\tOb\t0\nTRUE\t3\tC\tOc\tx\n"));
  obstacles.Init();
  EXPECT_EQ(obstacles.Defs[0]->Weight(), 1);
  EXPECT_EQ(obstacles.Defs[2]->Weight(), 1);
  EXPECT_EQ(obstacles.weightSum, 2);
  std::set<int> drawn;
  engine::Random::InitState(7);
  for (int i = 0; i < DRAWS; ++i) drawn.insert(obstacles.GetRandom()->id);
  EXPECT_EQ(drawn, (std::set<int>{1, 3}));  // weight 0 never drawn beside positive weights
}

TEST(WorldTablesTest, HugeWeightsDrawWithoutWrappingTheSum) {
  Obstacles obstacles;
  ASSERT_TRUE(obstacles.Parse(
      "n\nENABLED\tID\tNAME\tTEMPLATE\tWEIGHT\nTRUE\t1\tA\tOa\t2000000000\nTRUE\t2\tB\tOb\t2000000000\n"));
  obstacles.Init();
  // Two weights of 2,000,000,000 add up to 4,000,000,000, past the 32-bit limit of 2,147,483,647,
  // so the sum stops at that limit. That leaves 147,483,647 beyond the first row's weight, about 7
  // percent of the range, enough for the second id to turn up.
  EXPECT_EQ(obstacles.weightSum, INT32_MAX);
  Buildings buildings;
  ASSERT_TRUE(buildings.Parse(
      "n\nID\tNAME\tSIZE\tWEIGHT\tCITY\n1\tB1\t1\t2147483647\tCITY\n2\tB2\t1\t2147483647\tCITY\n"));
  engine::Random::InitState(5);
  std::set<int> obstacleIds, buildingIds;
  for (int i = 0; i < DRAWS; ++i) {
    obstacleIds.insert(obstacles.GetRandom()->id);
    buildingIds.insert(buildings.GetRandomBySizeFromCity(1, City::CITY)->id);
  }
  EXPECT_EQ(obstacleIds, (std::set<int>{1, 2}));
  EXPECT_EQ(buildingIds, (std::set<int>{1}));  // the first row alone covers the whole clamped range
}

// Row 4 mixes a known city with an unknown one, row 5 names only an unknown one, and rows 6 and 7
// leave the weight blank, which counts as 0 here, unlike the 1 an obstacle gets.
const char* BUILDINGS =
    "n\nID\tNAME\tSIZE\tWEIGHT\tCITY\n"
    "1\tB1\t1\t1\tCITY\n"
    "2\tB2\t2\t1\tCITY,CITY2\n"
    "3\tB3\t3\t1\tCITY\n"
    "4\tB0\t0\t1\tCITY, bogus\n"
    "5\tLonely\t1\t5\tnowhere\n"
    "6\tHeavy\t1\t\tCITY4\n"
    "7\tHeavy2\t1\t\tCITY4\n";

TEST(WorldTablesTest, BuildingDrawsFilterByCityAndSize) {
  Buildings buildings;
  ASSERT_TRUE(buildings.Parse(BUILDINGS));
  ASSERT_EQ(buildings.Defs.size(), 7u);  // every row counts
  // The unknown part is dropped and the known one kept; a building left with no city at all still
  // loads.
  EXPECT_EQ(buildings.Get(4)->cities, (std::set<City>{City::CITY}));
  EXPECT_TRUE(buildings.Get(5)->cities.empty());
  engine::Random::InitState(3);
  std::set<int> sizeTwo, anySize;
  for (int i = 0; i < DRAWS; ++i) {
    sizeTwo.insert(buildings.GetRandomBySizeFromCity(2, City::CITY)->id);
    anySize.insert(buildings.GetRandomBySizeFromCity(-1, City::CITY)->id);
  }
  // The size is an upper limit, not an exact match: asking for 2 also gives sizes 1 and 0 but not
  // building 3. A size of -1 lifts the limit.
  EXPECT_EQ(sizeTwo, (std::set<int>{1, 2, 4}));
  EXPECT_EQ(anySize, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(buildings.GetRandomBySizeFromCity(-1, City::CITY3), nullptr);
  // Weight 0 everywhere: the last candidate.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(buildings.GetRandomBySizeFromCity(1, City::CITY4)->id, 7);
  // The whole-table draw can still pick a building that serves no city.
  bool lonely = false;
  for (int i = 0; i < DRAWS && !lonely; ++i) lonely = buildings.GetRandom()->id == 5;
  EXPECT_TRUE(lonely);
}

TEST(WorldTablesTest, AbsentCityCellFailsTheLoad) {
  Buildings buildings;
  try {
    buildings.Parse("n\nID\tNAME\tSIZE\tWEIGHT\tCITY\n1\tB1\t1\t1\n");
    // Reached only if Parse returns without throwing.
    FAIL();
  } catch (const TableError& error) {
    EXPECT_EQ(error.Table(), "Buildings");
    EXPECT_EQ(error.Line(), 3);
    EXPECT_EQ(error.Column(), "CITY");
  }
  TrafficCars traffic;
  EXPECT_THROW(traffic.Parse("n\nENABLED\tID\tCITY\tTEMPLATE\tWEIGHT\nTRUE\t1\n"), TableError);
}

TEST(WorldTablesTest, FailedParseKeepsTheLastGoodRows) {
  Buildings buildings;
  ASSERT_TRUE(buildings.Parse(BUILDINGS));
  // The first row is good and the second lacks its CITY cell. If rows replaced the table as they
  // were read, id 1 would now be named X.
  EXPECT_THROW(buildings.Parse("n\nID\tNAME\tSIZE\tWEIGHT\tCITY\n1\tX\t1\t1\tCITY\n2\tY\t1\t1\n"), TableError);
  EXPECT_EQ(buildings.Defs.size(), 7u);
  EXPECT_EQ(buildings.Get(1)->name, "B1");
}

TEST(WorldTablesTest, TrafficCarsServeTheirCitiesAndLogUnknownParts) {
  LogCapture log;
  TrafficCars traffic;
  ASSERT_TRUE(traffic.Parse(
      "n\nENABLED\tID\tCITY\tTEMPLATE\tWEIGHT\n"
      "TRUE\t1\tCITY,CITY3\tT1\t1\n"
      "TRUE\t\tCITY2,Atlantis\tT2\t1\n"
      "FALSE\t3\tCITY4\tT3\t1\n"));
  // The unknown city costs only that part: its row still loads and serves CITY2.
  EXPECT_TRUE(log.Has("FAILED Atlantis"));
  ASSERT_EQ(traffic.Defs.size(), 2u);
  EXPECT_EQ(traffic.Defs[0]->cities, (std::vector<City>{City::CITY, City::CITY3}));
  EXPECT_EQ(traffic.Defs[1]->id, -1);  // negative ids stay
  EXPECT_EQ(traffic.Get(-1)->templateName, "T2");
  EXPECT_EQ(traffic.GetRandomFromCity(City::CITY3)->templateName, "T1");
  EXPECT_EQ(traffic.GetRandomFromCity(City::CITY2)->templateName, "T2");
  // CITY4 appears only in the disabled row, so no car can serve it.
  EXPECT_EQ(traffic.GetRandomFromCity(City::CITY4), nullptr);
}

TEST(WorldTablesTest, PlaceablesLogUnderTheObstaclesPrefix) {
  LogCapture log;
  Placeables placeables;
  ASSERT_TRUE(placeables.Parse(
      "n\nENABLED\tID\tNAME\tTEMPLATE\tROTATION_SPEED\tVERTICAL_SPEED\tVERTICAL_OFFSET\tCOLLIDER_RADIUS\n"
      "TRUE\t0\tCoin\tRewardCoin\t180\t1.5\t0.5\t0.6\n"));
  EXPECT_TRUE(log.Has("#Obstacles# Parsed 1 items"));
  // Id 0 is an ordinary key, not a sign of a missing row.
  auto coin = placeables.Get(0);
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->templateName, "RewardCoin");
  EXPECT_FLOAT_EQ(coin->rotationSpeed, 180);
  EXPECT_FLOAT_EQ(coin->colliderRadius, 0.6f);
  EXPECT_EQ(placeables.Get(1), nullptr);
}

}  // namespace
