#pragma once
// The player's stored progress and its JSON form. Reading follows the rules players' old saves
// rely on: keys match field names in any letter case, unknown keys are ignored, a missing key
// keeps the value of a new record. Writing uses the field order without white space.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A save-game text that cannot be read as a SaveData; what() says where and why.
class SaveDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The stored progress record.
class SaveData {
 public:
  /// Id of the car every player owns. Not stored.
  static constexpr int CAR_DEFAULT = 3;

  /// The level number reached.
  int level = 1;
  /// Coins owned.
  int coins = 0;
  /// Rewarded advertisements watched so far.
  int adsWatched = 0;
  /// The stored no-ads flag.
  bool removedAds = false;
  int highScore = 0;
  /// Id of the selected car (CarDef::id); -1 when none was chosen yet.
  int carCurrent = -1;
  /// Ids of the owned cars in order of acquisition, each once; absent (JSON null) in a new
  /// record.
  std::optional<std::vector<int>> carsOwned;

  // The player's settings. Saves written before they existed lack these keys and load with the
  // defaults below.

  /// Steering sensitivity range, in percent of the scene's value.
  static constexpr int STEERING_PERCENT_MIN = 50;
  static constexpr int STEERING_PERCENT_MAX = 200;
  /// The two frame-rate caps a player can choose.
  static constexpr int FRAME_RATE_LOW = 30;
  static constexpr int FRAME_RATE_HIGH = 60;

  /// Sound switched off.
  bool muted = false;
  /// Haptic feedback switched on.
  bool haptics = true;
  /// Steering sensitivity in percent of the scene's value.
  int steeringPercent = 100;
  /// The HUD's buttons mirrored for the left hand.
  bool leftHanded = false;
  /// Target frame rate: FRAME_RATE_LOW or FRAME_RATE_HIGH.
  int frameRateCap = FRAME_RATE_HIGH;

  /// Reads a record from JSON text. The text "null" yields no record (nullopt). Integers must
  /// be JSON integers within 32 bits, removedAds and the switches truth values, carsOwned an array of integers
  /// or null (an id repeated in it is read once, where it first appears); any other value, a
  /// text that is not JSON, or JSON that is neither an object nor null throws SaveDataError.
  /// Never throws anything else.
  static std::optional<SaveData> FromJson(std::string_view text);
  /// The JSON text: every field in declaration order, no white space, carsOwned null when
  /// absent, e.g. {"level":1,"coins":0,...,"carCurrent":-1,"carsOwned":null,"muted":false,...}.
  std::string ToJson() const;

  /// Makes the record usable: an absent carsOwned becomes empty, repeated ids are dropped after
  /// their first appearance, CAR_DEFAULT is appended when not owned, and a negative or not
  /// owned carCurrent becomes CAR_DEFAULT, steeringPercent is clamped to its range, and a
  /// frameRateCap other than the two choices becomes FRAME_RATE_HIGH.
  void Validate();

  bool operator==(const SaveData&) const = default;
};
