// Level construction over a chosen level row and the shipped world tables.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "data/RoadDef.h"
#include "engine/core/Node.h"
#include "game/Building.h"
#include "game/Car.h"
#include "game/Game.h"
#include "game/GameModel.h"
#include "game/RewardCoin.h"
#include "game/RoadGeometry.h"
#include "model/ControllerModel.h"
#include "tests/content/game/GameFixture.h"

using namespace Morvane::Gapdrive;
using game_testing::GameFixture;
using game_testing::LevelRow;

namespace {

// Builds levels through the fixture and checks what generation put into the world: traffic rows,
// coin lines, road pieces and the buildings beside them. A test that swaps in a level row or a
// table does so before StartLevel or StartRunning, so the build reads the new values. The building
// rules are also tested directly, by passing UpdateBuildings a hand-made list of road names and
// reading back one slot per piece, null where no building is held. The last tests start a run on
// tables with nothing usable in them and step frames to see that play continues.
class GameWorldTest : public GameFixture {
 protected:
  // Only the name is filled in, so every other field keeps its default and the name alone tells a
  // junction from a straight. Repeated names give separate objects.
  static std::vector<std::shared_ptr<const RoadDef>> Roads(const std::vector<const char*>& names) {
    std::vector<std::shared_ptr<const RoadDef>> out;
    for (const char* name : names) {
      auto def = std::make_shared<RoadDef>();
      def->name = name;
      out.push_back(def);
    }
    return out;
  }
};

TEST_F(GameWorldTest, TrafficSpacingOfZeroOrLessPlacesNoTraffic) {
  for (int spacing : {0, -5}) {
    LevelRow row;
    row.trafficSpacing = spacing;
    UseLevel(row);
    StartLevel();
    EXPECT_TRUE(game->TrafficCars().empty()) << spacing;
    // Counting the container's children as well catches car nodes that are in the scene but
    // missing from the list, such as leftovers from the previous pass.
    EXPECT_EQ(game->carsContainer->ChildCount(), 0u) << spacing;
  }
}

TEST_F(GameWorldTest, TrafficRowsFillTwoToFourDistinctLanesFromSixteenToTwoHundredTwenty) {
  LevelRow row;
  row.trafficSpacing = 30;
  UseLevel(row);
  StartLevel();
  std::map<float, std::set<int>> rows;
  std::map<float, int> carsInRow;
  for (const Car* car : game->TrafficCars()) {
    // The exact float serves as the row key, so cars of one row must share the same z to the last
    // bit; any difference would split the row and break the count of seven.
    const float z = car->GetNode()->localPosition.z;
    rows[z].insert(car->lane);
    // The set swallows a repeated lane, so cars are counted separately: two cars in lane 1 give
    // one lane but a count of 2, and the comparison below fails.
    ++carsInRow[z];
    EXPECT_NEAR(car->GetNode()->localPosition.x, Road::LANE_X[static_cast<size_t>(car->lane)], 0.125f + 1e-4f);
  }
  // 16, 46, ... 196: seven rows.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_FLOAT_EQ(rows.begin()->first, 16.0f);
  // The next row would stand at 226, past the limit of 220.
  EXPECT_FLOAT_EQ(rows.rbegin()->first, 196.0f);
  for (const auto& [z, lanes] : rows) {
    EXPECT_GE(lanes.size(), 2u) << z;
    EXPECT_LE(lanes.size(), 4u) << z;
    EXPECT_EQ(static_cast<int>(lanes.size()), carsInRow[z]) << "two cars share a lane at " << z;
  }
}

TEST_F(GameWorldTest, NoTrafficRowClosesTheRoadWithTheCarsAroundIt) {
  // Rows closer than a car's reach: each row and its neighbours must still leave a lane open,
  // within a lane change of one open at the row before.
  struct Case {
    int spacing;
    int builds;
  };
  for (const Case c : {Case{30, 12}, Case{12, 12}}) {
    LevelRow row;
    row.trafficSpacing = c.spacing;
    UseLevel(row);
    // Summed over all builds of one spacing and checked once after them.
    int fullRows = 0;
    for (int build = 0; build < c.builds; ++build) {
      StartLevel();
      std::map<float, unsigned> closedNear;
      std::map<float, std::set<int>> rows;
      for (const Car* car : game->TrafficCars()) rows[car->GetNode()->localPosition.z].insert(car->lane);
      for (const auto& [z, lanes] : rows) {
        fullRows += lanes.size() == 4 ? 1 : 0;
        for (const Car* other : game->TrafficCars()) {
          // One bit per lane: cars in lanes 0 and 2 within 9 units give 0101. The row's own cars
          // are at distance 0, so they are included.
          if (std::abs(other->GetNode()->localPosition.z - z) <= 9.0f) closedNear[z] |= 1u << other->lane;
        }
      }
      unsigned openBefore = 0xF;
      // The map iterates in ascending z, which is what makes openBefore the row the player passed
      // just before this one.
      for (const auto& [z, closed] : closedNear) {
        const unsigned open = 0xF & ~closed;
        // Shifting by one either way adds the neighbouring lanes, and the mask drops the bit that
        // leaves lane 3. If only lane 0 was open before, reach is 0011; a row open only in lane 2
        // (0100) then shares no bit and fails.
        const unsigned reach = (openBefore | openBefore << 1 | openBefore >> 1) & 0xF;
        EXPECT_NE(open & reach, 0u) << "spacing " << c.spacing << ", build " << build << ": no way through at z " << z;
        openBefore = open;
      }
    }
    EXPECT_EQ(fullRows, 0) << "rows across all four lanes, spacing " << c.spacing;
  }
}

TEST_F(GameWorldTest, CoinsDistanceOfZeroOrLessPlacesNoCoins) {
  for (float distance : {0.0f, -2.0f}) {
    LevelRow row;
    row.coinsDistance = distance;
    UseLevel(row);
    StartLevel();
    EXPECT_TRUE(game->RewardCoins().empty()) << distance;
  }
}

TEST_F(GameWorldTest, TheFirstCoinRowRunsAlongTheWholeStretchWithinTheRoad) {
  LevelRow row;
  row.coinsDistance = 8.0f;
  UseLevel(row);
  StartLevel();
  // 208 / 8 = 26 gaps, hence 27 coins.
  ASSERT_EQ(game->RewardCoins().size(), 27u);  // 0, 8, ... 208
  std::set<float> xs;
  for (size_t i = 0; i < game->RewardCoins().size(); ++i) {
    const glm::vec3 at = game->RewardCoins()[i]->GetNode()->localPosition;
    // Also fixes the order of the list: coin i is the i-th along the road, so coin 3 lies at z 24.
    EXPECT_FLOAT_EQ(at.z, 8.0f * static_cast<float>(i)) << i;
    EXPECT_FLOAT_EQ(at.y, 0.5f);
    EXPECT_LE(std::abs(at.x), 2.93f + 1e-4f);
    xs.insert(at.x);
  }
  // A straight line of coins would leave a single value in the set.
  EXPECT_GT(xs.size(), 10u) << "the line swings from side to side along the stretch";
}

TEST_F(GameWorldTest, ACoinLineWithoutAPeriodStaysOnTheCurvesStart) {
  LevelRow row;
  row.coinsDistance = 8.0f;
  row.coinsLoop = 0.0f;
  UseLevel(row);
  StartLevel();
  ASSERT_FALSE(game->RewardCoins().empty());
  const float x = game->RewardCoins().front()->GetNode()->localPosition.x;
  for (const RewardCoin* coin : game->RewardCoins()) EXPECT_FLOAT_EQ(coin->GetNode()->localPosition.x, x);
  // Two equal infinities would pass the comparison above, so finiteness needs its own check.
  EXPECT_TRUE(std::isfinite(x));
}

TEST_F(GameWorldTest, TheFirstStretchLaysTwentySevenPiecesWithBuildingsFacingTheRoad) {
  StartLevel();
  const auto& roads = game->Roads();
  ASSERT_EQ(roads.size(), 27u);
  EXPECT_FLOAT_EQ(roads.front()->GetNode()->localPosition.z, -16.01f);
  // 26 steps of 8 separate the first piece from the last: -16.01 + 208 = 191.99.
  EXPECT_FLOAT_EQ(roads.back()->GetNode()->localPosition.z, 24 * 8.0f - 0.01f);
  // One entry per road piece on each side, empty where a wider building's earlier units are.
  EXPECT_EQ(game->LeftBuildings().size(), roads.size());
  EXPECT_EQ(game->RightBuildings().size(), roads.size());
  int placed = 0;
  for (const Building* b : game->LeftBuildings()) {
    if (!b) continue;
    ++placed;
    EXPECT_FLOAT_EQ(b->GetNode()->localPosition.x, -Road::BUILDING_X);
    // The left side stands at negative x, so the road lies towards positive x; a half turn carries
    // the local -x axis there.
    const glm::vec3 front = b->GetNode()->TransformDirection({-1, 0, 0});
    EXPECT_GT(front.x, 0.99f) << "turned half a turn to face the road";
  }
  for (const Building* b : game->RightBuildings()) {
    if (!b) continue;
    ++placed;
    EXPECT_FLOAT_EQ(b->GetNode()->localPosition.x, Road::BUILDING_X);
    // A quaternion with w of 1 is no rotation at all; a half turn would give 0.
    EXPECT_FLOAT_EQ(b->GetNode()->localRotation.w, 1.0f) << "the pose the pool gives";
  }
  // Null slots are skipped above, so without this count two empty sides would pass.
  EXPECT_GT(placed, 20);
}

TEST_F(GameWorldTest, BuildingsNeverReachPastTheNextJunction) {
  StartLevel();
  // City 1 has buildings of sizes 1, 2 and 3.
  for (int attempt = 0; attempt < 50; ++attempt) {
    // Buildings are drawn by weight, hence the many attempts. The junction at index 2 leaves two
    // units before it, too few for a building of size 3.
    const auto side = game->UpdateBuildings(Roads({"Road_Straight", "Road_Straight", "Road_City1_Junction", "Road_Straight"}));
    ASSERT_GE(side.size(), 4u);
    // The first building ends before the junction at index 2.
    size_t first = 0;
    while (!side[first]) ++first;
    EXPECT_LE(first, 1u);
    EXPECT_LE(side[first]->size, 2);
    // A building sits in the last slot it covers: size 2 leaves slot 0 null and stands in slot 1,
    // so 1 + 1 = 2. The max lets a size below 1 still take one slot.
    EXPECT_EQ(static_cast<int>(first) + 1, std::max(1, side[first]->size));
  }
}

TEST_F(GameWorldTest, AJunctionIsLinedFromTheWholeTableAndOtherSlotsFromTheCity) {
  // A foreign building that outweighs everything: it wins every draw it takes part in.
  UseTable("Buildings",
           "b\nID\tNAME\tSIZE\tWEIGHT\tCITY\n"
           "1\tBuilding_City1_Shop_S1\t1\t1\tCITY\n"
           "2\tBuilding_City1_Mall_S3\t3\t1\tCITY\n"
           "3\tBuilding_City2_Cafe_S1\t1\t100000\tCITY2\n");
  StartLevel();
  const auto plain = game->UpdateBuildings(Roads({"Road_Straight", "Road_Straight", "Road_Straight", "Road_Straight"}));
  for (const auto& b : plain) {
    if (b) {
      // The other rows weigh 1 each against 100000, so if the cafe took part here it would almost
      // surely appear.
      EXPECT_NE(b->name, "Building_City2_Cafe_S1");
    }
  }
  const auto junction = game->UpdateBuildings(Roads({"Road_City1_Junction"}));
  ASSERT_EQ(junction.size(), 1u);
  EXPECT_EQ(junction[0]->name, "Building_City2_Cafe_S1");
}

TEST_F(GameWorldTest, ACityWithoutBuildingsLeavesItsSlotsEmptyInsteadOfHanging) {
  UseTable("Buildings", "b\nID\tNAME\tSIZE\tWEIGHT\tCITY\n1\tBuilding_City2_Cafe_S1\t1\t1\tCITY2\n");
  StartLevel();
  const auto side = game->UpdateBuildings(Roads({"Road_Straight", "Road_Straight", "Road_Straight"}));
  // The slots are still there, one per piece, only null.
  ASSERT_EQ(side.size(), 3u);
  for (const auto& b : side) EXPECT_EQ(b, nullptr);
  EXPECT_EQ(game->Roads().size(), 27u);
}

TEST_F(GameWorldTest, RebuildsOnTheStartScreenDrawTheSequencesAfresh) {
  LevelRow row;
  row.length = 60;
  UseLevel(row);
  StartLevel();
  for (int rebuild = 0; rebuild < 3; ++rebuild) {
    game->GenerateLevel();
    EXPECT_EQ(state->IdleRoadsDefinition.size(), 25u);
    // Appending instead of redrawing would show here as 120 after the first rebuild.
    EXPECT_EQ(state->RoadsDefinition.size(), 60u);
    EXPECT_EQ(game->Roads().size(), 27u);
  }
}

TEST_F(GameWorldTest, AnEmptyRoadTableIsReportedAndTheLevelStaysPlayable) {
  // Header lines only, with no road row to draw from.
  UseTable("Roads", "roads\nENABLED\tCITY\tID\tNAME\n");
  LevelRow row;
  row.coinsDistance = 8.0f;
  row.length = 5;
  UseLevel(row);
  StartRunning();
  EXPECT_TRUE(log.HasFragment("The road table is empty"));
  EXPECT_TRUE(game->Roads().empty());
  // The cap of 200 steps turns a level that never finishes into a failure instead of an endless
  // loop; the length of 5 keeps the run short.
  for (int i = 0; i < 200 && state->State() == GameState::RUNNING; ++i) Step();
  EXPECT_EQ(state->State(), GameState::FINISH) << "a level without road still ends";
}

TEST_F(GameWorldTest, ATrafficTableWithoutCarsForTheCityIsReportedAndTheRunGoesOn) {
  // The single row is enabled but belongs to CITY2, so the table is not empty, yet nothing in it
  // fits the level's city.
  UseTable("TrafficCars", "t\nENABLED\tID\tCITY\tTEMPLATE\tWEIGHT\nTRUE\t1\tCITY2\tTraffic_Truck\t1\n");
  LevelRow row;
  row.trafficSpacing = 30;
  UseLevel(row);
  StartRunning();
  EXPECT_TRUE(log.HasFragment("No traffic car drives in CITY"));
  EXPECT_TRUE(game->TrafficCars().empty());
  Frames(120);
  EXPECT_EQ(state->State(), GameState::RUNNING);
  // Two seconds at the minimum speed of 20 cover about 40 units, so 30 leaves some margin.
  EXPECT_GT(game->DistanceTraveledTotal(), 30.0f);
}

}  // namespace
