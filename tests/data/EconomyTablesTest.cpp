/*
 * Checks two threshold tables, prices by cars owned and rewards by ads watched, and the collection
 * of player cars. The threshold lookups return the row with the greatest threshold not above the
 * given count, or null below the lowest. For cars, parsing gives definitions, SetOwnedCars builds
 * car objects from them, and selecting picks one of these objects, each step raising events the
 * fixture records.
 */
#include <gtest/gtest.h>

#include "data/AdRewards.h"
#include "data/PlayerCars.h"
#include "data/Prices.h"
#include "tests/support/LogCapture.h"

using testing_support::LogCapture;

namespace {

TEST(EconomyTablesTest, PriceTierIsTheGreatestIdNotAboveCarsOwned) {
  Prices prices;
  // The rows are out of order on purpose, since the lookup needs them sorted. With ids 0, 1 and 3,
  // two cars owned fall on id 1 and cost 150.
  ASSERT_TRUE(prices.Parse("n\nID\tPRICE\n3\t300\n0\t100\n1\t150\n"));
  EXPECT_EQ(prices.Defs.front()->id, 0);  // sorted
  EXPECT_EQ(prices.GetCarPriceDef(0)->price, 100);
  EXPECT_EQ(prices.GetCarPriceDef(2)->price, 150);
  EXPECT_EQ(prices.GetCarPriceDef(10)->price, 300);
  Prices late;
  ASSERT_TRUE(late.Parse("n\nID\tPRICE\n2\t10\n"));
  EXPECT_EQ(late.GetCarPriceDef(1), nullptr);
}

TEST(EconomyTablesTest, AdRewardTierByAdsWatchedAndRowsWithoutThresholdDropped) {
  LogCapture log;
  AdRewards rewards;
  // The row with id 9 has no ADS_WATCHED and is dropped. The lookup goes by that column, not by
  // ID: 4 ads reach threshold 0 and give 50, 5 ads give 80.
  ASSERT_TRUE(rewards.Parse("n\nADS_WATCHED\tID\tREWARD\n5\t2\t80\n\t9\t999\n0\t1\t50\n"));
  EXPECT_TRUE(log.Has("#AdRewards# Parsed 2 items"));
  EXPECT_EQ(rewards.GetAdRewardDef(4)->rewardAmount, 50);
  EXPECT_EQ(rewards.GetAdRewardDef(5)->rewardAmount, 80);
  EXPECT_EQ(rewards.GetAdRewardDef(500)->rewardAmount, 80);
  EXPECT_EQ(rewards.GetAdRewardDef(-1), nullptr);
}

// Parses five rows, of which cars 1, 3 and 7 are usable, and counts the events. The listeners are
// added after parsing.
class PlayerCarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cars.Parse(
        "n\nENABLED\tID\tNAME\tICON\tMODEL\n"
        "TRUE\t1\tOne\tIcon1\tModel1\n"
        "TRUE\t3\tThree\tIcon3\tModel3\n"
        "FALSE\t4\tOff\tIcon4\tModel4\n"
        "TRUE\t-2\tNegative\tIcon\tModel\n"
        "TRUE\t7\tSeven\tIcon7\tModel7\n"));
    cars.OnCarsOwnedChanged.Add(this, &PlayerCarsTest::OwnedChanged);
    cars.OnCarSelected.Add(this, &PlayerCarsTest::Selected);
  }
  // The events hold a pointer to this fixture, so the listeners are removed before it goes away.
  void TearDown() override { cars.Destroy(); }

  void OwnedChanged() { ++ownedChanges; }
  void Selected(std::shared_ptr<CarData> car) { selections.push_back(car); }

  PlayerCars cars;
  int ownedChanges = 0;
  std::vector<std::shared_ptr<CarData>> selections;
};

TEST_F(PlayerCarsTest, DisabledAndNegativeRowsAreNoCars) {
  ASSERT_EQ(cars.Defs.size(), 3u);
  EXPECT_EQ(cars.GetCarDef(4), nullptr);
  LogCapture log;
  // The unknown id 4 is logged and skipped without stopping the rest, and the whole list raises
  // one event, not one per car.
  cars.SetOwnedCars({3, 4, 7});
  EXPECT_TRUE(log.Has("Cannot find CardDef id=4"));
  EXPECT_EQ(cars.GetOwnedCars(), (std::vector<int>{3, 7}));
  EXPECT_EQ(ownedChanges, 1);
}

TEST_F(PlayerCarsTest, SetOwnedCarsRebuildsAndAnEmptyListRaisesNothing) {
  cars.SetOwnedCars({3});
  cars.SetCarSelected(3);
  auto first = cars.CarSelected();
  // Clears the owned cars silently: the count of 1 below comes from the first call. The test's
  // shared pointer and the selection still hold the old car.
  cars.SetOwnedCars({});
  EXPECT_EQ(cars.NumCarsOwned(), 0);
  EXPECT_EQ(ownedChanges, 1);
  EXPECT_EQ(cars.CarSelected(), first);  // the selection keeps its old object
}

TEST_F(PlayerCarsTest, SelectionRaisesOnlyForANewObject) {
  cars.SetOwnedCars({3, 7});
  cars.SetCarSelected(3);
  cars.SetCarSelected(3);
  // Null is ignored: it neither clears the selection nor raises the event.
  cars.CarSelected(nullptr);
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0]->Def->id, 3);
  // Rebuilt cars are new objects: selecting the same id raises again.
  cars.SetOwnedCars({3, 7});
  cars.SetCarSelected(3);
  EXPECT_EQ(selections.size(), 2u);
  LogCapture log;
  // Car 1 is defined but not owned; selection searches owned cars, so it warns and keeps car 3.
  cars.SetCarSelected(1);
  EXPECT_EQ(log.Of(engine::LogLevel::WARNING), std::vector<std::string>{"Cannot find car with id: 1"});
  EXPECT_EQ(cars.CarSelected()->Def->id, 3);
}

TEST_F(PlayerCarsTest, BuyCarAddsOnceAndDoesNotSelect) {
  std::vector<std::string> loaded;
  // Set before the first SetOwnedCars, because cars are loaded as they are built; that is why
  // Model3 is in the list too.
  cars.AssetLoader = [&](CarData& car) {
    loaded.push_back(CarData::ModelPath(*car.Def));
    car.model = CarData::ModelPath(*car.Def);
  };
  cars.SetOwnedCars({3});
  auto bought = cars.BuyCar(cars.GetCarDef(7));
  ASSERT_TRUE(bought);
  EXPECT_EQ(bought->model, "Cars/Models/Model7");
  EXPECT_EQ(CarData::IconPath(*bought->Def), "Cars/Icons/Icon7");
  EXPECT_EQ(cars.GetCar(7), bought);
  EXPECT_EQ(cars.GetCar(cars.GetCarDef(7)), bought);
  EXPECT_EQ(ownedChanges, 2);
  EXPECT_TRUE(selections.empty());
  LogCapture log;
  // A second purchase returns null and causes neither an event nor another load.
  EXPECT_EQ(cars.BuyCar(cars.GetCarDef(7)), nullptr);
  EXPECT_TRUE(log.Has("Car already owned"));
  EXPECT_EQ(ownedChanges, 2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Cars/Models/Model3", "Cars/Models/Model7"}));
}

TEST_F(PlayerCarsTest, DestroyRemovesEveryListener) {
  cars.Destroy();
  cars.SetOwnedCars({3});
  cars.SetCarSelected(3);
  EXPECT_EQ(ownedChanges, 0);
  EXPECT_TRUE(selections.empty());
}

TEST_F(PlayerCarsTest, CarsSurviveATableReload) {
  cars.SetOwnedCars({3});
  cars.SetCarSelected(3);
  // Parsing makes new definition objects, while the owned car still shares the old one.
  ASSERT_TRUE(cars.Parse("n\nENABLED\tID\tNAME\tICON\tMODEL\nTRUE\t3\tRenamed\tI\tM\n"));
  // Owned cars keep the definition they were made from until the collection is rebuilt.
  EXPECT_EQ(cars.CarSelected()->Def->carName, "Three");
  cars.SetOwnedCars({3});
  EXPECT_EQ(cars.GetCar(3)->Def->carName, "Renamed");
}

}  // namespace
