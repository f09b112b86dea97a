// The tables the game ships with: they must load, cover every city they use, and keep the
// promises the game's design makes (a level 1 that is gentle, an endless sequence of real
// levels, a full shop).

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "data/TableSet.h"
#include "engine/core/Resources.h"
#include "tests/support/LogCapture.h"

using City = CityDef::CityType;

namespace {

// The tables are parsed once and shared by all tests of the suite. Tests must only read them,
// because a change made in one would be seen by those that run after it.
class ShippedTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing_support::LogCapture quiet;
    tables = new TableSet();
    // ParseAll asks for each table by its bare name, and the lambda adds the resource folder, so
    // "Cities" is loaded from "Definitions/Cities".
    tables->ParseAll([](std::string_view name) { return engine::Resources::LoadText("Definitions/" + std::string(name)); });
  }
  static void TearDownTestSuite() {
    delete tables;
    // The static pointer outlives the tables, so it is cleared to leave nothing pointing at freed
    // memory.
    tables = nullptr;
  }
  static TableSet* tables;
};

TableSet* ShippedTablesTest::tables = nullptr;

// Each city must be usable on its own: a scene, at least one traffic car, a building of size 1 and
// a junction road. The scene name is attached to the checks so that a failure tells which city is
// incomplete.
TEST_F(ShippedTablesTest, FourCitiesEachWithItsSceneTrafficAndBuildings) {
  const std::pair<City, std::string> expected[] = {
      {City::CITY, "City1"}, {City::CITY2, "City2"}, {City::CITY3, "City3"}, {City::CITY4, "City4"}};
  for (const auto& [city, scene] : expected) {
    auto def = tables->cities.Get(city);
    ASSERT_TRUE(def) << scene;
    EXPECT_EQ(def->scene, scene);
    EXPECT_TRUE(tables->trafficCars.GetRandomFromCity(city)) << scene;
    EXPECT_TRUE(tables->buildings.GetRandomBySizeFromCity(1, city)) << scene;
    bool hasJunction = false;
    for (const auto& road : tables->roads.Defs) {
      // The road must belong to this city and have "Junction" anywhere in its name. The |= keeps
      // an earlier match while the loop goes on over the other roads.
      hasJunction |= road->city == city && road->name.find("Junction") != std::string::npos;
    }
    EXPECT_TRUE(hasJunction) << scene;
  }
}

TEST_F(ShippedTablesTest, WorldTablesHaveEnoughVariety) {
  std::set<int> sizes;
  for (const auto& b : tables->buildings.Defs) sizes.insert(b->size);
  EXPECT_GE(tables->buildings.Defs.size(), 12u);
  // Comparing whole sets checks both directions: sizes 1, 2 and 3 must each occur, and no other
  // size may.
  EXPECT_EQ(sizes, (std::set<int>{1, 2, 3}));
  EXPECT_GE(tables->obstacles.Defs.size(), 3u);
  EXPECT_GT(tables->obstacles.weightSum, 0);
  EXPECT_GE(tables->trafficCars.Defs.size(), 8u);
  ASSERT_TRUE(tables->placeables.Get(0));
  EXPECT_GT(tables->placeables.Get(0)->rotationSpeed, 0);
  // The game lays the last road row everywhere: it must be a plain piece.
  ASSERT_TRUE(tables->roads.GetRandom());
  EXPECT_EQ(tables->roads.GetRandom()->name.find("Junction"), std::string::npos);
}

TEST_F(ShippedTablesTest, EconomyCoversEveryPlayer) {
  EXPECT_GE(tables->cars.Defs.size(), 27u);
  EXPECT_EQ(tables->cars.Defs.size() % 9, 0u);
  ASSERT_TRUE(tables->cars.GetCarDef(3));
  ASSERT_TRUE(tables->prices.GetCarPriceDef(0));
  // Starting from 0, each price is compared with the one before it. Equal neighbours are allowed,
  // a drop is not, so new rows have to be placed in price order.
  int previous = 0;
  for (const auto& price : tables->prices.Defs) {
    EXPECT_GE(price->price, previous);
    EXPECT_GT(price->price, 0);
    previous = price->price;
  }
  // The loop above would accept a table where every price is the same; this check demands a real
  // rise from first to last.
  EXPECT_GT(tables->prices.Defs.back()->price, tables->prices.Defs.front()->price);
  ASSERT_TRUE(tables->adRewards.GetAdRewardDef(0));
  EXPECT_GT(tables->adRewards.GetAdRewardDef(0)->rewardAmount, 0);
}

// Levels 1 to 20 must resolve to the definition with the same id, and together they have to visit
// all four cities. The log is captured before the first lookup, so an exception logged by any of
// these calls fails the test.
TEST_F(ShippedTablesTest, LevelsOneToTwentyPlayTheDesignedLevelsInOrder) {
  testing_support::LogCapture log;
  ASSERT_GE(tables->levels.NumberOfLevels(), 20);
  std::set<City> cities;
  for (int level = 1; level <= 20; ++level) {
    auto def = tables->levels.Get(level);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->id, level);
    cities.insert(def->city);
  }
  EXPECT_EQ(cities.size(), 4u);
  EXPECT_TRUE(log.Of(engine::LogLevel::EXCEPTION).empty());
  // Level 1 is the gentlest: no obstacles, slowest speeds, widest traffic gaps.
  auto first = tables->levels.Get(1);
  EXPECT_LE(first->minDistanceBetweenObstacles, 0);
  // The first level is compared with itself too, which is why its speed and spacing checks allow
  // equality. The remaining checks are limits that every definition has to meet.
  for (const auto& def : tables->levels.Defs) {
    EXPECT_LE(first->maxSpeed, def->maxSpeed);
    EXPECT_GE(first->trafficSpacing, def->trafficSpacing);
    EXPECT_LT(def->minSpeed, def->maxSpeed) << def->id;
    EXPECT_GE(def->length, 40) << def->id;
    EXPECT_GT(def->coinsDistance, 0) << def->id;
  }
}

TEST_F(ShippedTablesTest, TrafficBesideACarBrakedToItsLowestSpeedPullsClearWithinASecond) {
  // Level with the car, a sedan has to gain half of the two cars' length (3.6) and a bus or a
  // container truck, the longest, 5.5: at 6 units a second more than the car's lowest speed
  // they are clear within a second of the player braking.
  for (const auto& def : tables->levels.Defs) {
    const float lead = def->trafficSpeed * static_cast<float>(def->minSpeed) - static_cast<float>(def->minSpeed);
    EXPECT_GE(lead, 6.0f - 1e-3f) << "level definition " << def->id;
  }
}

TEST_F(ShippedTablesTest, BrakedToItsLowestSpeedTheCarHasASecondBetweenTwoObstacles) {
  // Two obstacles in a row may close opposite sides of the road, so between them the player
  // crosses two lanes. The shortest gap a level draws (the first number of its range), driven
  // at the level's lowest speed, leaves a second for that: the densest levels are tight, not
  // impossible.
  constexpr float ROAD_UNIT = 8.0f;  // world units, as the road pieces are long
  for (const auto& def : tables->levels.Defs) {
    if (def->minDistanceBetweenObstacles <= 0) continue;
    const float seconds = static_cast<float>(def->minDistanceBetweenObstacles) * ROAD_UNIT / static_cast<float>(def->minSpeed);
    EXPECT_GE(seconds, 1.0f) << "level definition " << def->id;
  }
}

// Samples levels beyond the twenty designed ones, up to 100000. Each must resolve to an existing
// definition, and asking again must give the same one, which a random pick would not ensure.
TEST_F(ShippedTablesTest, EveryLaterLevelPlaysARealDefinitionTheSameWayEachTime) {
  testing_support::LogCapture log;
  for (int level : {21, 31, 32, 57, 100, 1000, 4321, 100000}) {
    auto def = tables->levels.Get(level);
    ASSERT_TRUE(def) << level;
    // A real definition is named by the rules, not a random fallback.
    const std::string resolved = log.Texts().back();
    // Get logs how it resolved the level, and the id stands after the last " = ". That separator
    // is three characters long, hence the + 3: a line ending in " = 14" yields "14". The line has
    // to be read before the next Get adds another.
    EXPECT_EQ(resolved.substr(resolved.rfind(" = ") + 3), std::to_string(def->id)) << level;
    EXPECT_EQ(tables->levels.Get(level), def) << level;
  }
  EXPECT_TRUE(log.Of(engine::LogLevel::EXCEPTION).empty());
}

// Any name used by a table has to appear in the README between backticks. The backticks make the
// match exact, so an entry for a longer name does not cover a shorter one contained in it. Cars
// contribute two paths each, for model and icon.
TEST_F(ShippedTablesTest, TheReadmeListsEveryTemplateName) {
  auto readme = engine::Resources::LoadText("Definitions/README.md");
  ASSERT_TRUE(readme);
  std::vector<std::string> names;
  // The field to collect differs by table: name for roads and buildings, templateName for traffic,
  // obstacles and placeables, scene for cities. A new table needs its own loop here to be covered.
  for (const auto& d : tables->roads.Defs) names.push_back(d->name);
  for (const auto& d : tables->buildings.Defs) names.push_back(d->name);
  for (const auto& d : tables->trafficCars.Defs) names.push_back(d->templateName);
  for (const auto& d : tables->obstacles.Defs) names.push_back(d->templateName);
  for (const auto& d : tables->placeables.Defs) names.push_back(d->templateName);
  for (const auto& d : tables->cars.Defs) {
    names.push_back(CarData::ModelPath(*d));
    names.push_back(CarData::IconPath(*d));
  }
  for (const auto& city : tables->cities.Defs) names.push_back(city->scene);
  for (const auto& name : names) EXPECT_NE(readme->find("`" + name + "`"), std::string::npos) << name;
}

}  // namespace
