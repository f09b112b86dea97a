// The player model over the shipped tables and a private preference store.

#include "model/ControllerModel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/platform/Haptics.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Fixtures.h"

using Morvane::Gapdrive::ControllerModel;

namespace {

// Awaits the task and puts its result in `out`, which stays empty until then, so a caller can tell
// a finished task from one still suspended. The coroutine keeps a reference to `out`, so the
// variable has to outlive the task.
template <class T>
engine::Task<void> CaptureInto(engine::Task<T> task, std::optional<T>& out) {
  out = co_await std::move(task);
}

// The same for a task without a result: `done` turns true after the awaited task has ended, and it
// too is held by reference.
engine::Task<void> CaptureVoid(engine::Task<void> task, bool& done) {
  co_await std::move(task);
  done = true;
}

// The ids are thresholds on the number of cars owned, not car ids, and they have gaps. With 1 or 2
// cars owned the price is 100 (tier 1), and with 3 cars it is 300 (tier 3).
const char* const FIXTURE_PRICES =
    "prices\n"
    "ID\tPRICE\n"
    "1\t100\n"
    "3\t300\n"
    "6\t600\n";

// Gives each test a model whose tables are loaded but whose save game is not, so a test can put
// its own text into the store before it calls Init. The model counts reported first starts in
// `firstStarts`.
class ControllerModelTest : public testing_support::EngineFixture {
 protected:
  // The haptics switch belongs to the process, not to the model, so a test that turns it off would
  // otherwise pass that on to the next one.
  ~ControllerModelTest() override { engine::Haptics::SetEnabled(true); }
  ControllerModelTest() {
    model = MakeRoot()->AddComponent<ControllerModel>();
    model->FirstStartReported = [this] { ++firstStarts; };
    LoadData(*model);
  }

  // Starts the load and runs frames until it ends, 60 at most, so a load that hangs fails here
  // instead of blocking the run. The assertion returns from this function alone; the constructor
  // or test that called it goes on.
  void LoadData(ControllerModel& target) {
    bool loaded = false;
    engine::RunTask(CaptureVoid(target.LoadData(), loaded));
    for (int frame = 0; frame < 60 && !loaded; ++frame) Frames(1);
    ASSERT_TRUE(loaded);
  }

  /// Runs Init to its end and returns the record it yields.
  SaveData Init(ControllerModel& target) {
    std::optional<SaveData> record;
    engine::RunTask(CaptureInto(target.Init(), record));
    Frames(3);
    // A fatal assertion cannot be used in a function that returns a value, so an Init that did not
    // end is noted here and the caller goes on with a default record.
    EXPECT_TRUE(record.has_value());
    return record.value_or(SaveData());
  }
  SaveData Init() { return Init(*model); }

  // Reads the preferences as they stand in memory. A test that wants to know what reached the disk
  // calls Preferences::Reload first.
  static std::string Stored() { return engine::Preferences::GetString("save"); }
  static void Store(const std::string& text) { engine::Preferences::SetString("save", text); }

  ControllerModel* model = nullptr;
  int firstStarts = 0;
};

TEST_F(ControllerModelTest, FirstStartCreatesAndStoresANewRecord) {
  const SaveData record = Init();
  EXPECT_EQ(record.level, 1);
  EXPECT_EQ(record.coins, 0);
  EXPECT_EQ(record.carsOwned, std::vector<int>{3});
  EXPECT_EQ(record.carCurrent, 3);
  EXPECT_TRUE(log.Has("ControllerModel.Init"));
  EXPECT_TRUE(log.Has("#ControllerModel# First time run"));
  EXPECT_FALSE(log.Has("#ControllerModel# Loaded SaveGame"));
  EXPECT_EQ(firstStarts, 1);
  // Compares the whole text, so a renamed key, a changed default or another order of the keys
  // fails here, as does a new field.
  EXPECT_EQ(Stored(),
            R"({"level":1,"coins":0,"adsWatched":0,"removedAds":false,"highScore":0,"carCurrent":3,"carsOwned":[3],)"
            R"("muted":false,"haptics":true,"steeringPercent":100,"leftHanded":false,"frameRateCap":60})");
  ASSERT_NE(model->CurrentLevel(), nullptr);
  // Compares addresses: the current level is the table's own row, not a copy of it.
  EXPECT_EQ(model->CurrentLevel(), model->Levels().Get(1));
  EXPECT_EQ(model->PlayerCars().CarSelected()->Def->id, 3);
}

TEST_F(ControllerModelTest, ASecondInitReadsTheStoredGame) {
  Init();
  model->ResCoins()->AddAmount(40);
  model->Save();
  log.Clear();

  // A second model over the same preferences stands for the next start of the game. It shares
  // nothing with the first model but what Save stored.
  auto* second = MakeRoot()->AddComponent<ControllerModel>();
  int secondFirstStarts = 0;
  second->FirstStartReported = [&] { ++secondFirstStarts; };
  LoadData(*second);
  const SaveData record = Init(*second);
  EXPECT_TRUE(log.Has("#ControllerModel# Loaded SaveGame"));
  EXPECT_EQ(secondFirstStarts, 0);
  EXPECT_EQ(record.coins, 40);
  EXPECT_EQ(second->ResCoins()->amount, 40);
}

TEST_F(ControllerModelTest, StoredValuesReachTheResourcesOneFrameLater) {
  // Car 5 is deliberately not among the owned cars 3 and 7, so the selection has to fall back to
  // car 3.
  Store(R"({"level":7,"coins":120,"highScore":9,"adsWatched":2,"carsOwned":[3,7],"carCurrent":5})");
  std::optional<SaveData> record;
  // RunTask returns when Init first suspends. By then the resources exist with their initial
  // values, and the stored ones arrive in the frames that follow.
  engine::RunTask(CaptureInto(model->Init(), record));
  ASSERT_NE(model->ResLevel(), nullptr);
  EXPECT_EQ(model->ResLevel()->amount, 1) << "initial values hold during the first frame";
  EXPECT_EQ(model->ResCoins()->amount, 0);
  Frames(2);
  ASSERT_TRUE(record);
  EXPECT_EQ(model->ResLevel()->amount, 7);
  EXPECT_EQ(model->ResCoins()->amount, 120);
  EXPECT_EQ(model->ResHighScore()->amount, 9);
  EXPECT_EQ(model->ResAdsWatched()->amount, 2);
  EXPECT_EQ(record->carCurrent, 3) << "a selected car that is not owned falls back to the default car";
  EXPECT_EQ(model->PlayerCars().GetOwnedCars(), (std::vector<int>{3, 7}));
  EXPECT_EQ(model->CurrentLevel(), model->Levels().Get(7));
}

// `text` is one JSON member with a bad value. The fields after it are what the model must hold
// once the load has mended the save.
struct DamagedSaveCase {
  const char* name;
  const char* text;
  int level, coins;
  bool muted;
  std::vector<int> owned;
  int selected;
};

class ControllerModelDamagedSaveTest : public ControllerModelTest,
                                       public ::testing::WithParamInterface<DamagedSaveCase> {};

// A player with level 9, 120 coins and car 7 whose save holds one bad value keeps everything
// else; the save as it was is kept aside, and the load is no first start.
TEST_P(ControllerModelDamagedSaveTest, KeepsEveryValueThatReads) {
  const DamagedSaveCase& c = GetParam();
  // The bad member comes last, so its key stands twice in the object and the later one counts. For
  // LevelAsText the save reads level 9 and then level "12", and the model ends up at 12.
  const std::string text = std::string(R"({"level":9,"coins":120,"carsOwned":[3,7],"carCurrent":7,"muted":false,)") + c.text + "}";
  Store(text);
  Init();
  EXPECT_EQ(model->ResLevel()->amount, c.level);
  EXPECT_EQ(model->ResCoins()->amount, c.coins);
  EXPECT_EQ(model->Muted(), c.muted);
  EXPECT_EQ(model->PlayerCars().GetOwnedCars(), c.owned);
  EXPECT_EQ(model->PlayerCars().CarSelected()->Def->id, c.selected);
  ASSERT_NE(model->CurrentLevel(), nullptr);
  EXPECT_EQ(firstStarts, 0);
  // Checks just the start of the line, because the name of the damaged value that follows differs
  // from case to case.
  EXPECT_TRUE(log.HasFragment("#ControllerModel# Save game value '"));
  EXPECT_EQ(engine::Preferences::GetString("save_backup.1"), text);
  // Reads the store again without a call to Save, so the mended values must have been written by
  // Init itself.
  const auto stored = SaveData::FromJson(Stored());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->level, c.level) << "the mended record is what the load stores";
}

// Values are converted where they can be and then brought into range: "12" reads as 12, 345.5 as
// 345, 1 as true, -50 coins become 0 and level 0 becomes 1. In CarsAsText the list "3,4" replaces
// cars 3 and 7, so the selected car 7 is no longer owned and the selection falls back to 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerModelDamagedSaveTest,
    ::testing::Values(DamagedSaveCase{"LevelAsText", R"("level":"12")", 12, 120, false, {3, 7}, 7},
                      DamagedSaveCase{"CoinsWithAFraction", R"("coins":345.5)", 9, 345, false, {3, 7}, 7},
                      DamagedSaveCase{"MutedAsANumber", R"("muted":1)", 9, 120, true, {3, 7}, 7},
                      DamagedSaveCase{"CarsAsText", R"("carsOwned":"3,4")", 9, 120, false, {3, 4}, 3},
                      DamagedSaveCase{"LevelBeyondInt32", R"("level":1000000000000)", SaveData::LEVEL_MAX, 120, false, {3, 7}, 7},
                      DamagedSaveCase{"LevelAtTheInt32Limit", R"("level":2147483647)", SaveData::LEVEL_MAX, 120, false, {3, 7}, 7},
                      DamagedSaveCase{"NegativeCoins", R"("coins":-50)", 9, 0, false, {3, 7}, 7},
                      DamagedSaveCase{"LevelBelowOne", R"("level":0)", 1, 120, false, {3, 7}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerModelTest, AFailedSaveIsReportedAndRetriedByTheNextSave) {
  Init();
  model->ResCoins()->AddAmount(30);
  // Shortens the wait for the lock so that the blocked save gives up after 20 ms. The setting is
  // static and would outlast this test, hence the reset below.
  engine::Preferences::SetLockWait(std::chrono::milliseconds(20));
  {
    // Another process (an older copy of the game) holds the data folder.
    const int other = ::open((dataDir.Path() / "prefs.json.lock").c_str(), O_RDWR | O_CREAT, 0644);
    // flock ties the lock to the open file description, so this descriptor keeps out another open
    // of the same file even within one process. Closing it releases the lock.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_FALSE(model->Save());
    ::close(other);
  }
  engine::Preferences::SetLockWait(engine::Preferences::DEFAULT_LOCK_WAIT);
  EXPECT_EQ(model->SaveProblem(), "another copy of the game is using the data folder");
  EXPECT_TRUE(log.Has("#ControllerModel# progress not saved: another copy of the game is using the data folder"));

  model->ResCoins()->AddAmount(5);
  EXPECT_TRUE(model->Save());
  EXPECT_EQ(model->SaveProblem(), "");
  // Drops what is held in memory, so the next read shows what the second save wrote to disk.
  engine::Preferences::Reload();
  // 30 coins from before the failed save plus 5 from after it: the failure lost nothing from the
  // running game.
  EXPECT_EQ(SaveData::FromJson(Stored())->coins, 35);
}

TEST_F(ControllerModelTest, StagedTablesPlayOnlyOnceAppliedAndKeepThePlayersCars) {
  Store(R"({"level":1,"carsOwned":[3,7],"carCurrent":7})");
  Init();
  // Copied as a number, because the level row it comes from is replaced when the staged tables are
  // applied.
  const float spacing = model->CurrentLevel()->trafficSpacing;
  EXPECT_FALSE(model->ApplyStagedTables()) << "nothing staged";

  std::string levels = *engine::Resources::LoadText("Definitions/LevelsCONTROL");
  // The start of the row for level 1 in the shipped table, up to its traffic spacing of 48. The
  // assertion below fails if that row is ever edited; adjust this text and the replacement
  // together then.
  const std::string before = "TRUE\t1\tCITY\t30\t16\t50\t48\t";
  const size_t row = levels.find(before);
  ASSERT_NE(row, std::string::npos);
  levels.replace(row, before.size(), "TRUE\t1\tCITY\t30\t16\t50\t20\t");
  std::map<std::string, std::string> staged;
  // Stages the full set of tables, each with its shipped text, and then swaps in the one edited
  // table.
  for (std::string_view name : TableSet::TABLE_NAMES) {
    staged[std::string(name)] = *engine::Resources::LoadText("Definitions/" + std::string(name));
  }
  staged["LevelsCONTROL"] = levels;
  model->StageTables(staged);
  EXPECT_TRUE(model->HasStagedTables());
  EXPECT_EQ(model->CurrentLevel()->trafficSpacing, spacing) << "the level being played keeps its tables";

  ASSERT_TRUE(model->ApplyStagedTables());
  EXPECT_FALSE(model->HasStagedTables());
  EXPECT_EQ(model->CurrentLevel()->trafficSpacing, 20.0f);
  EXPECT_EQ(model->PlayerCars().GetOwnedCars(), (std::vector<int>{3, 7}));
  EXPECT_EQ(model->PlayerCars().CarSelected()->Def->id, 7);
  // The selected car must point at the definition in the new tables. A pointer kept from the old
  // ones could have the right id and still be stale.
  EXPECT_EQ(model->PlayerCars().CarSelected()->Def, model->PlayerCars().GetCarDef(7)) << "on the new car rows";
}

TEST_F(ControllerModelTest, ALevelChangeUpdatesTheCurrentLevelAtOnce) {
  Init();
  // Neither change is followed by a frame, so the current level has to be updated from within the
  // resource's change.
  model->ResLevel()->AddAmount(1);
  EXPECT_EQ(model->CurrentLevel(), model->Levels().Get(2));
  model->ResLevel()->SetAmount(45, Resource::Condition::OVERRIDE);
  EXPECT_EQ(model->CurrentLevel(), model->Levels().Get(45));
}

TEST_F(ControllerModelTest, AnUnreadableSaveIsBackedUpBeforeItIsOverwritten) {
  // The closing brace is left out, so the text as a whole does not parse. That differs from a
  // readable save with one bad value, which is mended and does not count as a first start.
  const std::string corrupted = R"({"level":12,"coins":"lots")";
  Store(corrupted);
  const SaveData record = Init();
  EXPECT_TRUE(log.HasFragment("#ControllerModel# Error parsing save file: "));
  EXPECT_TRUE(log.Has("#ControllerModel# Unreadable save game kept under the key \"save_backup.1\""));
  EXPECT_EQ(engine::Preferences::GetString("save_backup.1"), corrupted);
  EXPECT_EQ(firstStarts, 1) << "an unreadable save counts as a first run";
  EXPECT_EQ(record.level, 1);
  EXPECT_EQ(SaveData::FromJson(Stored())->level, 1) << "the load ends by storing the new record";
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetString("save_backup.1"), corrupted) << "the backup reached the disk";
}

TEST_F(ControllerModelTest, UnreadableSavesKeepTheNewestFewBackupsAndDropTheOldest) {
  // The key without a number is not part of the numbered series, so the rotation must neither move
  // nor delete it.
  engine::Preferences::SetString("save_backup", "kept by an earlier version");
  // Two more than are kept, so the saves with levels 1 and 2 must have dropped out by the end.
  const int saves = ControllerModel::SAVE_BACKUPS_KEPT + 2;
  for (int i = 1; i <= saves; ++i) {
    Store("{\"level\":" + std::to_string(i));
    Init();
  }
  for (int number = 1; number <= ControllerModel::SAVE_BACKUPS_KEPT; ++number) {
    // Number 1 is the newest. If three were kept, five loads would leave level 5 under number 1,
    // level 4 under number 2 and level 3 under number 3.
    EXPECT_EQ(engine::Preferences::GetString(ControllerModel::SaveBackupKey(number)),
              "{\"level\":" + std::to_string(saves + 1 - number))
        << "backup " << number << " is the save game that many loads ago";
  }
  EXPECT_FALSE(engine::Preferences::HasKey(ControllerModel::SaveBackupKey(ControllerModel::SAVE_BACKUPS_KEPT + 1)));
  EXPECT_EQ(engine::Preferences::GetString("save_backup"), "kept by an earlier version");
}

TEST_F(ControllerModelTest, ABackupThatCouldNotBeWrittenIsNotReportedAsKept) {
  const std::string corrupted = R"({"level":12,"coins":"lots")";
  Store(corrupted);
  engine::Preferences::SetLockWait(std::chrono::milliseconds(20));
  {
    // Another copy of the game holds the data folder for the whole load.
    const int other = ::open((dataDir.Path() / "prefs.json.lock").c_str(), O_RDWR | O_CREAT, 0644);
    // Held until Init has returned, so neither the backup nor the new record can reach the disk
    // during the load.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    Init();
    ::close(other);
  }
  engine::Preferences::SetLockWait(engine::Preferences::DEFAULT_LOCK_WAIT);
  // Has must compare whole lines for this to pass, since the line expected next begins with the
  // same words.
  EXPECT_FALSE(log.Has("#ControllerModel# Unreadable save game kept under the key \"save_backup.1\""));
  EXPECT_TRUE(log.Has("#ControllerModel# Unreadable save game kept under the key \"save_backup.1\" in memory only: "
                      "the preferences could not be written yet"));
  // The lock is free again, and this save writes out the backup that was waiting in memory along
  // with the record.
  model->Save();
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetString("save_backup.1"), corrupted) << "the backup goes to disk with the next save";
}

// The text null is valid JSON, so the load succeeds with default values: no first start is
// reported and no backup is made.
TEST_F(ControllerModelTest, NullSaveTextCountsAsReadWithANewRecord) {
  Store("null");
  Init();
  EXPECT_TRUE(log.Has("#ControllerModel# Loaded SaveGame"));
  EXPECT_EQ(firstStarts, 0);
  EXPECT_FALSE(engine::Preferences::HasKey("save_backup.1"));
}

TEST_F(ControllerModelTest, RepeatedOwnedCarIdsLoadAsTheDistinctCarsOwned) {
  std::string text = R"({"carCurrent":7,"carsOwned":[)";
  // Builds 7,3,7,3 and so on, a million ids with two distinct values. The result keeps the order
  // of first appearance, so 7 comes before 3.
  for (int i = 0; i < 1'000'000; ++i) text += i % 2 ? ",3" : (i ? ",7" : "7");
  Store(text + "]}");
  const SaveData record = Init();
  EXPECT_EQ(record.carsOwned, (std::vector<int>{7, 3}));
  EXPECT_EQ(model->PlayerCars().GetOwnedCars(), (std::vector<int>{7, 3}));
  EXPECT_EQ(model->PlayerCars().CarSelected()->Def->id, 7);
  EXPECT_EQ(SaveData::FromJson(Stored())->carsOwned, (std::vector<int>{7, 3})) << "the next save stores each car once";
}

TEST_F(ControllerModelTest, CarPriceFollowsTheNumberOfCarsOwned) {
  Init();
  model->Prices().Parse(FIXTURE_PRICES);
  // Two cars are owned and there is no tier 2, so the highest tier not above the count applies,
  // which is tier 1.
  model->PlayerCars().SetOwnedCars({3, 1});
  EXPECT_EQ(model->CurrentCarPrice()->id, 1);
  model->PlayerCars().SetOwnedCars({3, 1, 2});
  EXPECT_EQ(model->CurrentCarPrice()->id, 3);
  model->PlayerCars().SetOwnedCars({3});
  EXPECT_EQ(model->CurrentCarPrice()->id, 1);
}

// One attempt to buy a car with car 3 already owned. `logLine` is the expected log line without
// the model's prefix.
struct Purchase {
  const char* name;
  int coins;
  int carId;
  bool bought;
  int coinsAfter;
  const char* logLine;
};

class ControllerModelBuyTest : public ControllerModelTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(ControllerModelBuyTest, BuyCarNeverLosesCoins) {
  const Purchase& p = GetParam();
  Init();
  model->Prices().Parse(FIXTURE_PRICES);
  model->ResCoins()->SetAmount(p.coins, Resource::Condition::OVERRIDE);
  // Taken after the coins are set, which does not save by itself. A refused purchase must leave
  // this text exactly as it is.
  const std::string before = Stored();
  auto car = model->BuyCar(model->PlayerCars().GetCarDef(p.carId));
  EXPECT_EQ(car != nullptr, p.bought);
  EXPECT_EQ(model->ResCoins()->amount, p.coinsAfter);
  EXPECT_TRUE(log.Has(std::string("#ControllerModel# ") + p.logLine)) << p.logLine;
  if (p.bought) {
    EXPECT_EQ(model->PlayerCars().GetOwnedCars(), (std::vector<int>{3, p.carId}));
    const auto stored = SaveData::FromJson(Stored());
    EXPECT_EQ(stored->coins, p.coinsAfter) << "a purchase is saved at once";
    EXPECT_EQ(stored->carsOwned, (std::vector<int>{3, p.carId}));
  } else {
    EXPECT_EQ(model->PlayerCars().GetOwnedCars(), std::vector<int>{3});
    EXPECT_EQ(Stored(), before);
  }
}

// With one car owned the price is 100, so 250 coins leave 150, 100 coins leave 0, and 99 are too
// few. AlreadyOwned has coins to spare, so ownership alone is what refuses it.
INSTANTIATE_TEST_SUITE_P(Cases, ControllerModelBuyTest,
                         ::testing::Values(Purchase{"Affordable", 250, 1, true, 150, "Car bought"},
                                           Purchase{"ExactPrice", 100, 1, true, 0, "Car bought"},
                                           Purchase{"TooPoor", 99, 1, false, 99, "Not enough coins"},
                                           Purchase{"AlreadyOwned", 500, 3, false, 500, "Car already owned"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerModelTest, AFailedHandOverRefundsThePrice) {
  Init();
  model->Prices().Parse(FIXTURE_PRICES);
  // Set before the handler below is attached, so that the handler first runs when BuyCar takes the
  // payment.
  model->ResCoins()->SetAmount(500, Resource::Condition::OVERRIDE);
  auto def = model->PlayerCars().GetCarDef(1);
  // Someone else takes the car between the payment and the hand-over.
  model->ResCoins()->OnChanged.Add(this, [&](Resource&) {
    // The refund changes the coins too and runs this handler again; the check keeps it from buying
    // the car twice. The amount goes from 500 to 400, the hand-over fails because the car is now
    // owned, and the refund brings it back to 500.
    if (!model->PlayerCars().GetCar(def)) model->PlayerCars().BuyCar(def);
  });
  EXPECT_EQ(model->BuyCar(def), nullptr);
  EXPECT_TRUE(log.Has("#ControllerModel# Cannot buy car"));
  EXPECT_EQ(model->ResCoins()->amount, 500);
}

TEST_F(ControllerModelTest, WithoutAPriceTierNothingIsSold) {
  Init();
  // Parse replaces the loaded tiers. The lowest is now 5 and one car is owned, so no tier applies
  // and BuyCar must refuse however many coins there are.
  model->Prices().Parse("prices\nID\tPRICE\n5\t100\n");
  model->ResCoins()->SetAmount(1000, Resource::Condition::OVERRIDE);
  EXPECT_EQ(model->CurrentCarPrice(), nullptr);
  EXPECT_EQ(model->BuyCar(model->PlayerCars().GetCarDef(1)), nullptr);
  EXPECT_EQ(model->ResCoins()->amount, 1000);
  EXPECT_EQ(model->PlayerCars().NumCarsOwned(), 1);
}

TEST_F(ControllerModelTest, BuyingByPageTakesAnUnownedCarOfThatPage) {
  Init();
  // Enough for eight purchases at the shipped prices, which this test does not replace.
  model->ResCoins()->SetAmount(1000000, Resource::Condition::OVERRIDE);
  const auto& defs = model->PlayerCars().Defs;
  ASSERT_GE(defs.size(), 9u);
  // An int argument selects a page of nine cars, not a car id. The starting car is one of the nine
  // on page 0, so eight purchases empty it.
  for (int i = 0; i < 8; ++i) ASSERT_NE(model->BuyCar(0), nullptr);
  EXPECT_EQ(model->PlayerCars().NumCarsOwned(), 9) << "every pick was a car not owned yet";
  for (int i = 0; i < 9; ++i) EXPECT_NE(model->PlayerCars().GetCar(defs[static_cast<size_t>(i)]), nullptr);
  log.Clear();
  EXPECT_EQ(model->BuyCar(0), nullptr);
  EXPECT_TRUE(log.Has("#ControllerModel# No cars to buy"));
  // Pages count from 0, so this is the index just past the last full page: 27 cars would give 3,
  // with pages 0 to 2 in the list.
  const int pages = static_cast<int>(defs.size()) / 9;
  EXPECT_EQ(model->BuyCar(pages), nullptr) << "a page beyond the list offers nothing";
  EXPECT_EQ(model->BuyCar(-1), nullptr);
}

TEST_F(ControllerModelTest, AdRewardsPayTheTierForTheAdsWatchedSoFar) {
  Init();
  const std::string before = Stored();
  // Looked up for 0 ads, because the reward is chosen by the count before this watch raises it to
  // 1.
  const auto firstTier = model->AdRewards().GetAdRewardDef(0);
  ASSERT_NE(firstTier, nullptr);
  EXPECT_EQ(model->CurrentAdReward(), firstTier);
  model->AdRewardWatched();
  EXPECT_EQ(model->ResAdsWatched()->amount, 1);
  EXPECT_EQ(model->ResCoins()->amount, firstTier->rewardAmount);
  EXPECT_EQ(Stored(), before) << "a reward is not saved by itself";

  model->ResAdsWatched()->SetAmount(1000, Resource::Condition::OVERRIDE);
  const auto topTier = model->AdRewards().GetAdRewardDef(1000);
  model->AdRewardWatched();
  EXPECT_EQ(model->ResCoins()->amount, firstTier->rewardAmount + topTier->rewardAmount);
}

TEST_F(ControllerModelTest, RemoveAndReinstateAdsAreStoredAndAnnounced) {
  Init();
  int changes = 0;
  model->NoAdsChanged.Add(this, [&] { ++changes; });
  model->RemoveAds();
  EXPECT_FALSE(model->HasAds());
  EXPECT_TRUE(log.Has("ControllerModel.RemoveAds"));
  EXPECT_TRUE(log.Has("HasAds False"));
  EXPECT_TRUE(SaveData::FromJson(Stored())->removedAds);
  EXPECT_EQ(changes, 1);

  model->ReinstateAds();
  EXPECT_TRUE(model->HasAds());
  EXPECT_TRUE(log.Has("ControllerModel.ReinstateAds"));
  EXPECT_TRUE(log.Has("HasAds True"));
  EXPECT_FALSE(SaveData::FromJson(Stored())->removedAds);
  EXPECT_EQ(changes, 2);
}

// The second Init runs on the same model and reads the store again, so the flag has to come back
// from the saved record.
TEST_F(ControllerModelTest, RemovedAdsSurviveASaveAndALoad) {
  Init();
  model->RemoveAds();
  model->Save();
  Init();
  EXPECT_FALSE(model->HasAds());
}

TEST_F(ControllerModelTest, MuteIsAnnouncedEveryTimeAndStored) {
  Init();
  int changes = 0;
  model->MuteChanged.Add(this, [&] { ++changes; });
  model->SetMute(true);
  // The value does not change, yet the event is raised again, so listeners must cope with a
  // repeated announcement.
  model->SetMute(true);
  EXPECT_TRUE(model->Muted());
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(SaveData::FromJson(Stored())->muted);
}

TEST_F(ControllerModelTest, SettingsSurviveASaveAndALoadAndAreAppliedAtTheLoad) {
  Init();
  int changes = 0;
  model->SettingsChanged.Add(this, [&] { ++changes; });
  model->SetMute(true);
  model->SetHaptics(false);
  model->SetSteeringPercent(150);
  model->SetLeftHanded(true);
  model->SetFrameRateCap(30);
  // One event for each of the five setters, mute included.
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
  EXPECT_FALSE(engine::Haptics::Enabled());

  // A later boot starts from the engine's defaults and must restore the player's choices.
  engine::Haptics::SetEnabled(true);
  engine::Application::SetTargetFrameRate(60);
  auto* second = MakeRoot()->AddComponent<ControllerModel>();
  LoadData(*second);
  int loadedEvents = 0;
  // Attached before Init, because the load announces the settings once as a whole rather than once
  // for each value.
  second->SettingsChanged.Add(this, [&] { ++loadedEvents; });
  Init(*second);
  EXPECT_TRUE(second->Muted());
  EXPECT_FALSE(second->HapticsOn());
  EXPECT_EQ(second->SteeringPercent(), 150);
  EXPECT_FLOAT_EQ(second->SteeringScale(), 1.5f);
  EXPECT_TRUE(second->LeftHanded());
  EXPECT_EQ(second->FrameRateCap(), 30);
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
  EXPECT_FALSE(engine::Haptics::Enabled());
  EXPECT_TRUE(log.Has("#ControllerModel# Settings: sound off, haptics off, steering 150 %, left-handed, 30 fps"));
}

TEST_F(ControllerModelTest, ASaveFromBeforeTheSettingsLoadsItsProgressWithTheDefaultSettings) {
  Store(testing_support::ReadFixture("SaveBeforeSettings.json"));
  // Set to the opposite of the defaults, so the checks below show that the load applies default
  // settings to the engine even when the save has no keys for them.
  engine::Haptics::SetEnabled(false);
  engine::Application::SetTargetFrameRate(30);
  const SaveData record = Init();
  EXPECT_TRUE(log.Has("#ControllerModel# Loaded SaveGame"));
  EXPECT_EQ(firstStarts, 0);
  EXPECT_EQ(model->ResLevel()->amount, 27);
  EXPECT_EQ(model->ResCoins()->amount, 1450);
  EXPECT_EQ(model->PlayerCars().GetOwnedCars(), (std::vector<int>{3, 7, 12}));
  EXPECT_FALSE(model->HasAds());
  EXPECT_FALSE(model->Muted());
  EXPECT_TRUE(model->HapticsOn());
  EXPECT_EQ(model->SteeringPercent(), 100);
  EXPECT_FALSE(model->LeftHanded());
  EXPECT_EQ(model->FrameRateCap(), 60);
  EXPECT_TRUE(engine::Haptics::Enabled());
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  // Rewritten with the keys at the end of the load, the progress unchanged.
  EXPECT_EQ(Stored(),
            R"({"level":27,"coins":1450,"adsWatched":4,"removedAds":true,"highScore":12,"carCurrent":7,"carsOwned":[3,7,12],)"
            R"("muted":false,"haptics":true,"steeringPercent":100,"leftHanded":false,"frameRateCap":60})");
}

TEST_F(ControllerModelTest, SettingsOutsideTheirChoicesAreBroughtIntoThem) {
  Init();
  // The steering percentage is clamped to 50 to 200. The frame rate cap is a choice rather than a
  // range: 45 lies between 30 and 60 and becomes 60.
  model->SetSteeringPercent(10);
  EXPECT_EQ(model->SteeringPercent(), 50);
  model->SetSteeringPercent(1000);
  EXPECT_EQ(model->SteeringPercent(), 200);
  model->SetFrameRateCap(45);
  EXPECT_EQ(model->FrameRateCap(), 60);
  EXPECT_EQ(SaveData::FromJson(Stored())->frameRateCap, 60);
}

TEST_F(ControllerModelTest, ASettingChangedBeforeTheSaveGameIsLoadedDoesNotOverwriteIt) {
  const std::string progress = testing_support::ReadFixture("SaveBeforeSettings.json");
  Store(progress);
  // Init has not run, so the model still holds a default record. Saving it here would replace
  // level 27 with level 1.
  model->SetHaptics(false);
  model->SetMute(true);
  EXPECT_EQ(Stored(), progress) << "a record that is not the player's yet must not replace the stored one";
  EXPECT_FALSE(engine::Haptics::Enabled()) << "still applied at once";
}

TEST_F(ControllerModelTest, SelectingACarSavesIt) {
  Init();
  model->ResCoins()->SetAmount(1000, Resource::Condition::OVERRIDE);
  ASSERT_NE(model->BuyCar(model->PlayerCars().GetCarDef(1)), nullptr);
  // Selecting is enough to store the choice; no call to Save follows.
  model->PlayerCars().SetCarSelected(1);
  EXPECT_EQ(SaveData::FromJson(Stored())->carCurrent, 1);
}

TEST_F(ControllerModelTest, DestroyDetachesTheModel) {
  Init();
  const auto level = model->CurrentLevel();
  Resource* coins = model->ResCoins();
  int coinEvents = 0;
  // Attached by the test rather than by the model, yet Destroy must clear this one as well.
  coins->OnChanged.Add(this, [&](Resource&) { ++coinEvents; });
  model->Destroy();
  // The resources can still be reached and changed after Destroy, but the model no longer follows
  // them, so the current level stays the same.
  model->ResLevel()->AddAmount(5);
  EXPECT_EQ(model->CurrentLevel(), level);
  coins->AddAmount(1);
  EXPECT_EQ(coinEvents, 0);
  // Removes the save lines logged so far, so the last check sees just the two car changes below,
  // each of which would have been a reason to save before.
  log.Clear();
  model->PlayerCars().SetOwnedCars({3, 1});
  model->PlayerCars().SetCarSelected(1);
  EXPECT_FALSE(log.Has("#ControllerModel# Save Game"));
}

}  // namespace
