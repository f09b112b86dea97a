#pragma once
// The persistent player model: the ten definition registries, the player's four counted
// resources, the save game, the no-ads flag and the player's settings (mute among them), and
// the small economy rules (price of
// the next car, buying a car, the reward for a watched advertisement). It lives on the boot
// scene's kept-alive object; everything reaches it through ControllerModel::Current().

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/SaveData.h"
#include "data/TableSet.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/task/Task.h"
#include "model/Resource.h"

namespace Morvane::Gapdrive {

class ControllerModel : public engine::Component {
 public:
  /// Preference key of the save game.
  static constexpr std::string_view SAVE_KEY = "save";
  /// Stem of the preference keys under which unreadable save games are kept before they are
  /// overwritten: "save_backup.1" is the newest, up to "save_backup.<SAVE_BACKUPS_KEPT>". The
  /// bare key is only ever written by earlier versions and is left as it is.
  static constexpr std::string_view SAVE_BACKUP_KEY = "save_backup";
  /// Number of unreadable save games kept; the oldest is dropped when another one comes.
  static constexpr int SAVE_BACKUPS_KEPT = 5;
  /// The key of backup `number` (1 the newest): SAVE_BACKUP_KEY + "." + number.
  static std::string SaveBackupKey(int number);

  ControllerModel();
  ~ControllerModel() override;

  /// The player model of the running application, the one its controller names; null before
  /// the controller boots and once it is gone. The run and the interface, which sit below the
  /// controller, reach the model through here.
  static ControllerModel* Current();
  /// Where Current looks; the application controller installs itself when it boots.
  static void SetCurrentSource(ControllerModel* (*source)());

  // --- definitions -------------------------------------------------------------------------

  /// Fetches the ten definition tables (cache, else the shipped copies; downloads are off),
  /// three at a time, then parses and initialises every registry. Fails with the first
  /// TableError (later tables are then not parsed). Runs at boot and on every reload, before
  /// Init.
  engine::Task<void> LoadData();

  ::Cities& Cities() { return tables.cities; }
  ::Roads& Roads() { return tables.roads; }
  ::Levels& Levels() { return tables.levels; }
  ::Prices& Prices() { return tables.prices; }
  ::AdRewards& AdRewards() { return tables.adRewards; }
  ::PlayerCars& PlayerCars() { return tables.cars; }
  ::TrafficCars& TrafficCars() { return tables.trafficCars; }
  ::Buildings& Buildings() { return tables.buildings; }
  ::Placeables& Placeables() { return tables.placeables; }
  ::Obstacles& Obstacles() { return tables.obstacles; }
  /// All ten registries.
  TableSet& Tables() { return tables; }
  /// Tables to play from the next level start on: table name -> text, each already checked as
  /// a whole set. Replaces tables staged before and not yet applied.
  void StageTables(std::map<std::string, std::string> texts);
  /// Parses the staged tables into the registries, resolves the current level again and
  /// rebuilds the owned cars on the new car rows (the selection stays). False, changing
  /// nothing, when nothing is staged. The controller calls it before every level load.
  bool ApplyStagedTables();
  bool HasStagedTables() const { return !stagedTables_.empty(); }

  // --- life cycle --------------------------------------------------------------------------

  /// Creates the four resources anew, loads the save game (or creates one on a first start,
  /// reporting it through FirstStartReported), resolves the current level and yields the
  /// record. Listeners of resources from an earlier Init must have unsubscribed.
  engine::Task<SaveData> Init();
  /// Reads the save game under "save" (a new record when absent or unreadable), validates it,
  /// waits one frame, applies its settings (logging them), sets the resources and cars from it
  /// and saves. Yields whether a stored
  /// save game was read. Expects Init to have created the resources.
  engine::Task<bool> Load();
  /// Copies the resources and the cars into the record, stores it under "save" and flushes the
  /// preference store. False when the store could not be written: SaveProblem() then says why
  /// and a warning SAVE_FAILED_PREFIX + the reason is logged; the next Save() tries again.
  bool Save();
  /// Why the last save did not reach the disk ("No space left on device"); empty after a save
  /// that did, and before the first.
  const std::string& SaveProblem() const { return saveProblem_; }
  /// Start of the warning logged (after "#ControllerModel# ") when a save fails.
  static constexpr std::string_view SAVE_FAILED_PREFIX = "progress not saved: ";
  /// Detaches every listener and calls Destroy on the registries. Called by the controller
  /// when it goes.
  void Destroy();

  /// Called once when Init finds no readable save game (the controller points it at the
  /// analytics' first-start event). May be empty.
  std::function<void()> FirstStartReported;

  // --- state -------------------------------------------------------------------------------

  /// The record last loaded or created.
  const SaveData& Data() const { return saveData; }
  /// The definition for the amount of ResLevel; null before Init or without level rows.
  const std::shared_ptr<const LevelDef>& CurrentLevel() const { return currentLevel; }

  /// The four counters; null before the first Init.
  Resource* ResCoins() const { return resCoins.get(); }
  Resource* ResHighScore() const { return resHighScore.get(); }
  Resource* ResLevel() const { return resLevel.get(); }
  Resource* ResAdsWatched() const { return resAdsWatched.get(); }

  /// Raised by SetMute and at the end of every load.
  engine::Event<> MuteChanged;
  /// Raised when the no-ads flag is written.
  engine::Event<> NoAdsChanged;
  /// Sets the mute flag, saves and raises MuteChanged (also when it does not change) and
  /// SettingsChanged.
  void SetMute(bool mute);
  bool Muted() const { return saveData.muted; }
  /// The debug panel's visibility flag.
  bool debugActive = true;

  // --- settings ----------------------------------------------------------------------------
  // Stored with the progress. Each setter stores its value in the record, applies it, saves
  // (once a save game has been loaded: before that the record is not the player's yet) and
  // raises SettingsChanged. Load applies the stored settings and raises both events.

  /// Raised after any setting changed or was loaded.
  engine::Event<> SettingsChanged;
  /// Haptic feedback on or off (engine::Haptics follows).
  void SetHaptics(bool on);
  bool HapticsOn() const { return saveData.haptics; }
  /// Steering sensitivity in percent of the scene's value, clamped to
  /// SaveData::STEERING_PERCENT_MIN..SaveData::STEERING_PERCENT_MAX.
  void SetSteeringPercent(int percent);
  int SteeringPercent() const { return saveData.steeringPercent; }
  /// The factor the player's car multiplies its steering sensitivity by (1 at 100 %).
  float SteeringScale() const { return static_cast<float>(saveData.steeringPercent) / 100.0f; }
  /// The HUD's buttons mirrored for the left hand.
  void SetLeftHanded(bool leftHanded);
  bool LeftHanded() const { return saveData.leftHanded; }
  /// The player's full-screen choice, or the device's default until one is made.
  bool FullScreenOn() const;
  /// Stores the choice, applies it and saves.
  void SetFullScreen(bool on);
  /// The application's target frame rate: SaveData::FRAME_RATE_LOW or FRAME_RATE_HIGH; any
  /// other value is taken as FRAME_RATE_HIGH.
  void SetFrameRateCap(int framesPerSecond);
  int FrameRateCap() const { return saveData.frameRateCap; }

  // --- economy -----------------------------------------------------------------------------

  /// The price tier for the number of cars owned; null when no row applies.
  std::shared_ptr<const PriceDef> CurrentCarPrice() const;
  /// Buys `carDef` for the current price: null (and nothing spent) when it is owned, no price
  /// applies, the coins do not suffice or the hand-over fails (the price is then refunded).
  /// Saves after a purchase.
  std::shared_ptr<CarData> BuyCar(const std::shared_ptr<const CarDef>& carDef);
  /// Buys a random not yet owned car of shop page `pageIndex` (nine cars a page; a page that
  /// does not lie wholly inside the car list offers nothing). Null when nothing was bought.
  std::shared_ptr<CarData> BuyCar(int pageIndex);
  /// The reward tier the next watched advertisement pays; null when none applies.
  std::shared_ptr<const AdRewardDef> CurrentAdReward() const;
  /// Pays the current reward tier's coins and counts one more advertisement. Does not save.
  void AdRewardWatched();

  /// Sets the no-ads flag, saves, raises NoAdsChanged.
  void RemoveAds();
  /// Clears the no-ads flag, saves, raises NoAdsChanged.
  void ReinstateAds();
  /// Clears the stored no-ads flag only: no save, no log line, no NoAdsChanged. For a reset that
  /// saves the whole record once and reloads.
  void ClearNoAdsFlag() { saveData.removedAds = false; }
  /// True while the no-ads flag is clear.
  bool HasAds() const { return !saveData.removedAds; }

  /// Logs "#ControllerModel# " + msg as information.
  void Log(std::string_view msg) const;
  /// Logs "#ControllerModel# " + msg as a warning.
  void LogWarning(std::string_view msg) const;

  /// Number of cars on one shop page.
  static constexpr int CARS_PER_PAGE = 9;

 private:
  void OnLevelChanged(Resource& level);
  void OnCarSelected(std::shared_ptr<CarData> car);
  void KeepUnreadableSave(const std::string& text);
  void DestroyResources();
  /// Hands the settings the engine holds (haptics, target frame rate) to the engine.
  void ApplySettings() const;
  /// After a setter: applies, saves once a save game is loaded, raises SettingsChanged.
  void SettingChanged();

  TableSet tables;
  SaveData saveData;
  std::unique_ptr<Resource> resCoins;
  std::unique_ptr<Resource> resHighScore;
  std::unique_ptr<Resource> resLevel;
  std::unique_ptr<Resource> resAdsWatched;
  std::shared_ptr<const LevelDef> currentLevel;
  /// True once a Load has applied a record; settings changed before are not saved.
  bool loaded_ = false;
  std::string saveProblem_;
  std::map<std::string, std::string> stagedTables_;
};

}  // namespace Morvane::Gapdrive
