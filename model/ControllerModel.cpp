/*
 * Keeps the player's progress in step between the SaveData record, the live resources and car
 * registry, and the preference store. LoadData fills the registries first; Init then creates the
 * resources, subscribes to level and car changes, and runs Load, which pushes the record into the
 * live objects. Save goes the other way, copying the live amounts and cars back into the record
 * before writing it. Settings live in the record alone and reach the engine through ApplySettings.
 * Purchases and ad rewards work on the resources, so they reach the record only at the next Save.
 */
#include "model/ControllerModel.h"

#include <algorithm>

#include "data/DefinitionLoad.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/platform/FullScreen.h"
#include "engine/platform/Haptics.h"
#include "engine/task/Routine.h"

namespace Morvane::Gapdrive {
namespace {

std::string CarText(const CarDef& def) { return "CarDef id=" + std::to_string(def.id) + " name=" + def.carName; }

}  // namespace

ControllerModel::ControllerModel() = default;
ControllerModel::~ControllerModel() = default;

namespace {
ControllerModel* (*currentSource)() = nullptr;
}  // namespace

// Asks the source on every call instead of caching a model, so the answer follows whatever the
// source names at that moment.
ControllerModel* ControllerModel::Current() { return currentSource ? currentSource() : nullptr; }

void ControllerModel::SetCurrentSource(ControllerModel* (*source)()) { currentSource = source; }

engine::Task<void> ControllerModel::LoadData() {
  // A full load reads the tables afresh; what was staged from before is older than that.
  stagedTables_.clear();
  co_await DefinitionLoad::Run(tables);
}

void ControllerModel::StageTables(std::map<std::string, std::string> texts) { stagedTables_ = std::move(texts); }

bool ControllerModel::ApplyStagedTables() {
  if (stagedTables_.empty()) return false;
  // The owned cars and the selected id are copied out before any table is parsed, because the
  // registry they come from is about to be refilled. Without a selection the record's choice
  // stands in.
  const std::vector<int> owned = PlayerCars().GetOwnedCars();
  const auto& selected = PlayerCars().CarSelected();
  const int selectedId = selected ? selected->Def->id : saveData.carCurrent;
  // The set passed the whole check before it was staged, so every table parses as it did there.
  for (std::string_view name : TableSet::PARSE_ORDER) {
    const auto it = stagedTables_.find(std::string(name));
    if (it == stagedTables_.end()) continue;
    try {
      tables.ParseTable(name, it->second);
    } catch (const std::exception& error) {
      // A table that fails is logged and the rest still go in. The staged set is cleared
      // afterwards either way, so a failed text is not tried again at the next level load.
      LogWarning("Staged table " + std::string(name) + " did not parse: " + error.what());
    }
  }
  stagedTables_.clear();
  tables.InitAll();
  // Before the first Init there is no level or car state to carry over; Init and Load set both
  // from the new tables later.
  if (resLevel) {
    OnLevelChanged(*resLevel);
    PlayerCars().SetOwnedCars(owned);
    PlayerCars().SetCarSelected(selectedId);
  }
  Log("New tables in play");
  return true;
}

engine::Task<SaveData> ControllerModel::Init() {
  engine::Log::Info("ControllerModel.Init");
  // Must run while the old resLevel still exists, since the assignments below replace it. It also
  // drops the car subscription of an earlier Init, which is added again a few lines down.
  DestroyResources();
  resAdsWatched = std::make_unique<Resource>(Resource::Type::ADS_WATCHED, 0);
  resLevel = std::make_unique<Resource>(Resource::Type::LEVEL, 1);
  resLevel->OnChanged.Add(this, &ControllerModel::OnLevelChanged);
  resCoins = std::make_unique<Resource>(Resource::Type::COINS, 0);
  resHighScore = std::make_unique<Resource>(Resource::Type::HIGHSCORE, 0);
  PlayerCars().OnCarSelected.Add(this, &ControllerModel::OnCarSelected);

  const bool loaded = co_await Load();
  if (loaded) {
    Log("Loaded SaveGame");
  } else {
    Log("First time run");
    if (FirstStartReported) FirstStartReported();
  }
  // Called directly so that currentLevel is resolved even if setting the amount during the load
  // raised no change.
  OnLevelChanged(*resLevel);
  co_return saveData;
}

engine::Task<bool> ControllerModel::Load() {
  // While this is false, SettingChanged does not save, so a setter called during the awaited frame
  // cannot write a half-loaded record over the stored one.
  loaded_ = false;
  saveData = SaveData();
  std::optional<SaveData> record;
  bool read = false;
  const std::string text = engine::Preferences::GetString(SAVE_KEY);
  std::vector<std::string> problems;
  if (!text.empty()) {
    try {
      record = SaveData::FromJson(text, &problems);
      // Means the text was parsed without a SaveDataError. Absent and unreadable saves both leave
      // it false, and Init then treats the run as a first start.
      read = true;
    } catch (const SaveDataError& error) {
      Log(std::string("Error parsing save file: ") + error.what());
      KeepUnreadableSave(text);
    }
  }
  if (record) saveData = *record;
  saveData.Validate(&problems);
  // One damaged value costs the player only that value; the text as it was is kept for
  // support all the same, since the load ends by writing over it.
  for (const std::string& problem : problems) LogWarning("Save game value " + problem);
  if (!problems.empty()) KeepUnreadableSave(text);

  co_await engine::NextFrame();

  // Leaving here keeps loaded_ false and the settings unapplied; only the record has been
  // replaced.
  if (!resLevel || !resCoins || !resHighScore || !resAdsWatched) {
    LogWarning("Load before Init: the resources do not exist yet");
    co_return read;
  }
  // The resources are set before the cars because a car selection runs OnCarSelected, whose Save
  // copies the amounts back into the record. With 500 coins stored and resCoins still at its
  // initial 0, that save would write 0.
  resLevel->SetAmount(saveData.level, Resource::Condition::OVERRIDE);
  resCoins->SetAmount(saveData.coins, Resource::Condition::OVERRIDE);
  resHighScore->SetAmount(saveData.highScore, Resource::Condition::OVERRIDE);
  resAdsWatched->SetAmount(saveData.adsWatched, Resource::Condition::OVERRIDE);
  loaded_ = true;
  ApplySettings();
  Log("Settings: sound " + std::string(saveData.muted ? "off" : "on") + ", haptics " +
      (saveData.haptics ? "on" : "off") + ", steering " + std::to_string(saveData.steeringPercent) + " %, " +
      (saveData.leftHanded ? "left" : "right") + "-handed, " + std::to_string(saveData.frameRateCap) + " fps");
  MuteChanged.Invoke();
  SettingsChanged.Invoke();
  // Owned cars go in before the selection for the same reason: Save also reads the owned list back
  // from the registry.
  PlayerCars().SetOwnedCars(*saveData.carsOwned);
  PlayerCars().SetCarSelected(saveData.carCurrent);
  co_return read;
}

bool ControllerModel::Save() {
  Log("Save Game");
  // Each resource is checked because Save can run before Init has created them; the record then
  // keeps its own amounts.
  if (resCoins) saveData.coins = resCoins->amount;
  if (resHighScore) saveData.highScore = resHighScore->amount;
  if (resAdsWatched) saveData.adsWatched = resAdsWatched->amount;
  if (resLevel) saveData.level = resLevel->amount;
  saveData.carsOwned = PlayerCars().GetOwnedCars();
  // Before the first selection there is no car to read; the record keeps its choice.
  if (const auto& selected = PlayerCars().CarSelected()) saveData.carCurrent = selected->Def->id;
  engine::Preferences::SetString(SAVE_KEY, saveData.ToJson());
  // The record stays in the store's memory, so the next save writes it too: a failure is
  // retried by every later save until one reaches the disk.
  if (engine::Preferences::Save()) {
    saveProblem_.clear();
    return true;
  }
  saveProblem_ = engine::Preferences::LastSaveError();
  // Keeps SaveProblem() non-empty after a failure even when the store gives no reason, since an
  // empty text means the last save succeeded.
  if (saveProblem_.empty()) saveProblem_ = "the data folder cannot be written";
  LogWarning(std::string(SAVE_FAILED_PREFIX) + saveProblem_);
  return false;
}

std::string ControllerModel::SaveBackupKey(int number) {
  return std::string(SAVE_BACKUP_KEY) + "." + std::to_string(number);
}

void ControllerModel::KeepUnreadableSave(const std::string& text) {
  // The load ends with a save over this text; keep the player's progress where support can
  // still recover it. Older backups move one number up, so a run of unreadable saves never
  // costs the earlier ones, only the oldest beyond the kept few. The backups and the save
  // share one atomically written file: the save never reaches the disk without them.
  for (int number = SAVE_BACKUPS_KEPT - 1; number >= 1; --number) {
    const std::string older = SaveBackupKey(number);
    if (engine::Preferences::HasKey(older)) {
      engine::Preferences::SetString(SaveBackupKey(number + 1), engine::Preferences::GetString(older));
    }
  }
  const std::string key = SaveBackupKey(1);
  engine::Preferences::SetString(key, text);
  if (engine::Preferences::Save()) {
    LogWarning("Unreadable save game kept under the key \"" + key + "\"");
  } else {
    LogWarning("Unreadable save game kept under the key \"" + key +
               "\" in memory only: the preferences could not be written yet");
  }
}

void ControllerModel::Destroy() {
  if (resAdsWatched) resAdsWatched->Destroy();
  if (resHighScore) resHighScore->Destroy();
  if (resLevel) {
    // The model detaches its own handler first, then lets the resource shut down. The Resource
    // objects themselves stay allocated, so pointers from the getters do not become null here.
    resLevel->OnChanged.Remove(this, &ControllerModel::OnLevelChanged);
    resLevel->Destroy();
  }
  PlayerCars().OnCarSelected.Remove(this, &ControllerModel::OnCarSelected);
  if (resCoins) resCoins->Destroy();
  tables.cities.Destroy();
  tables.roads.Destroy();
  tables.prices.Destroy();
  tables.adRewards.Destroy();
  tables.cars.Destroy();
  tables.trafficCars.Destroy();
  tables.buildings.Destroy();
  tables.placeables.Destroy();
  tables.obstacles.Destroy();
}

// Only unsubscribes the model. The old resources are freed when Init assigns new ones to the same
// pointers.
void ControllerModel::DestroyResources() {
  if (resLevel) resLevel->OnChanged.Remove(this, &ControllerModel::OnLevelChanged);
  PlayerCars().OnCarSelected.Remove(this, &ControllerModel::OnCarSelected);
}

void ControllerModel::SetMute(bool mute) {
  saveData.muted = mute;
  // ApplySettings does not cover muting, so listeners of this event carry it out. They run before
  // the record is saved.
  MuteChanged.Invoke();
  SettingChanged();
}

void ControllerModel::SetHaptics(bool on) {
  saveData.haptics = on;
  SettingChanged();
}

void ControllerModel::SetSteeringPercent(int percent) {
  saveData.steeringPercent = std::clamp(percent, SaveData::STEERING_PERCENT_MIN, SaveData::STEERING_PERCENT_MAX);
  SettingChanged();
}

void ControllerModel::SetLeftHanded(bool leftHanded) {
  saveData.leftHanded = leftHanded;
  SettingChanged();
}

// An unset choice keeps following the device default; SetFullScreen stores a definite true or
// false that overrides it from then on.
bool ControllerModel::FullScreenOn() const { return saveData.fullScreen.value_or(engine::FullScreen::DefaultOn()); }

void ControllerModel::SetFullScreen(bool on) {
  saveData.fullScreen = on;
  SettingChanged();
}

void ControllerModel::SetFrameRateCap(int framesPerSecond) {
  saveData.frameRateCap = framesPerSecond == SaveData::FRAME_RATE_LOW ? SaveData::FRAME_RATE_LOW : SaveData::FRAME_RATE_HIGH;
  SettingChanged();
}

void ControllerModel::ApplySettings() const {
  engine::Haptics::SetEnabled(saveData.haptics);
  engine::Application::SetTargetFrameRate(saveData.frameRateCap);
  engine::FullScreen::Want(FullScreenOn());
}

// The engine gets the value first and listeners are told last, after the save attempt. Before a
// load has finished the change still takes effect, but Load replaces it with the stored record.
void ControllerModel::SettingChanged() {
  ApplySettings();
  if (loaded_) Save();
  SettingsChanged.Invoke();
}

std::shared_ptr<const PriceDef> ControllerModel::CurrentCarPrice() const {
  // The tier is looked up by cars already owned, so a player with 2 cars gets the price of the
  // third.
  return tables.prices.GetCarPriceDef(tables.cars.NumCarsOwned());
}

std::shared_ptr<CarData> ControllerModel::BuyCar(const std::shared_ptr<const CarDef>& carDef) {
  if (!carDef) {
    Log("Buy Car: null");
    return nullptr;
  }
  Log("Buy Car: " + CarText(*carDef));
  if (PlayerCars().GetCar(carDef)) {
    Log("Car already owned");
    return nullptr;
  }
  // Fetched before the hand-over, which raises the owned count and with it the tier. The same
  // object then serves both the charge and the refund.
  const std::shared_ptr<const PriceDef> price = CurrentCarPrice();
  if (!price) {
    // Without a price tier nothing can be charged, and a free car would be a table mistake
    // paid for by the economy; refuse instead.
    LogWarning("No price for car number " + std::to_string(PlayerCars().NumCarsOwned() + 1));
    return nullptr;
  }
  if (!resCoins || !resCoins->Spend(price->price)) {
    Log("Not enough coins");
    return nullptr;
  }
  if (std::shared_ptr<CarData> car = PlayerCars().BuyCar(carDef)) {
    Save();
    Log("Car bought");
    return car;
  }
  Log("Cannot buy car");
  resCoins->AddAmount(price->price);
  return nullptr;
}

std::shared_ptr<CarData> ControllerModel::BuyCar(int pageIndex) {
  const auto& defs = PlayerCars().Defs;
  std::vector<std::shared_ptr<const CarDef>> candidates;
  // Page 1 covers indices 9 to 17 and needs at least 18 cars. With 20 cars, page 2 would need 27,
  // so no candidates are gathered and nothing is bought.
  const long first = static_cast<long>(pageIndex) * CARS_PER_PAGE;
  if (pageIndex >= 0 && first + CARS_PER_PAGE <= static_cast<long>(defs.size())) {
    for (long i = first; i < first + CARS_PER_PAGE; ++i) {
      if (!PlayerCars().GetCar(defs[static_cast<size_t>(i)])) candidates.push_back(defs[static_cast<size_t>(i)]);
    }
  }
  if (candidates.empty()) {
    Log("No cars to buy");
    return nullptr;
  }
  // Every candidate costs the same, as the price depends on the owned count alone, so the random
  // pick does not affect what is charged.
  return BuyCar(candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
}

std::shared_ptr<const AdRewardDef> ControllerModel::CurrentAdReward() const {
  return tables.adRewards.GetAdRewardDef(resAdsWatched ? resAdsWatched->amount : 0);
}

void ControllerModel::AdRewardWatched() {
  if (!resAdsWatched || !resCoins) return;
  // Read before the counter moves: with 2 advertisements watched, the tier for 2 is paid and the
  // count then becomes 3. The advertisement counts even when no tier applies.
  const std::shared_ptr<const AdRewardDef> reward = CurrentAdReward();
  resAdsWatched->AddAmount(1);
  if (reward) resCoins->AddAmount(reward->rewardAmount);
}

void ControllerModel::RemoveAds() {
  engine::Log::Info("ControllerModel.RemoveAds");
  saveData.removedAds = true;
  // Saved before the event, so listeners run after the attempt to store the flag and already see
  // HasAds() as false.
  Save();
  engine::Log::Info(std::string("HasAds ") + (HasAds() ? "True" : "False"));
  NoAdsChanged.Invoke();
}

void ControllerModel::ReinstateAds() {
  engine::Log::Info("ControllerModel.ReinstateAds");
  saveData.removedAds = false;
  Save();
  engine::Log::Info(std::string("HasAds ") + (HasAds() ? "True" : "False"));
  NoAdsChanged.Invoke();
}

void ControllerModel::Log(std::string_view msg) const { engine::Log::Info("#ControllerModel# " + std::string(msg)); }

void ControllerModel::LogWarning(std::string_view msg) const {
  engine::Log::Warning("#ControllerModel# " + std::string(msg));
}

// currentLevel is a cached lookup, so it must be resolved again whenever the level tables change,
// as ApplyStagedTables does.
void ControllerModel::OnLevelChanged(Resource& level) { currentLevel = tables.levels.Get(level.amount); }

// The argument is not needed because Save reads the selected car from the registry.
void ControllerModel::OnCarSelected(std::shared_ptr<CarData> /*car*/) { Save(); }

}  // namespace Morvane::Gapdrive
