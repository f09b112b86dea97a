#pragma once
// The player's stored progress and its JSON form. Reading follows the rules players' old saves
// rely on: keys match field names in any letter case, unknown keys are ignored, a missing key
// keeps the value of a new record. A value of the wrong form costs only its own field: it is
// read as what it plainly means ("12" as 12, 345.5 as 345, 1 as true, "3,4" as [3, 4]) or
// keeps the new record's value. Writing uses the field order without white space.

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
  /// Highest level a record keeps: far beyond any player's reach (a level a minute for years),
  /// and far enough below the 32-bit limit that the level after it can always be counted.
  static constexpr int LEVEL_MAX = 1'000'000;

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
  /// Full screen, once the player has chosen; absent, the device's default holds (written
  /// only when chosen, so older saves read the same).
  std::optional<bool> fullScreen;

  /// Reads a record from JSON text. The text "null" yields no record (nullopt). Each field is
  /// read on its own: integers from JSON integers (beyond 32 bits brought to the nearest end),
  /// fractions (rounded down) or numbers written as text; truth values from true/false,
  /// numbers (0 is false) or the texts "true"/"false"; carsOwned from an array or a text of
  /// comma-separated ids (entries that are no number are left out; an id repeated is read once,
  /// where it first appears) or null. A value that cannot be read keeps the new record's value.
  /// Every value not taken as it stands adds a line to `problems` when given. Throws
  /// SaveDataError only for a text that is not JSON, or JSON that is neither an object nor null.
  static std::optional<SaveData> FromJson(std::string_view text, std::vector<std::string>* problems = nullptr);
  /// The JSON text: every field in declaration order, no white space, carsOwned null when
  /// absent, e.g. {"level":1,"coins":0,...,"carCurrent":-1,"carsOwned":null,"muted":false,...}.
  std::string ToJson() const;

  /// Makes the record usable: level is brought into 1..LEVEL_MAX, coins, highScore and
  /// adsWatched to 0 or above, an absent carsOwned becomes empty, repeated ids are dropped after
  /// their first appearance, CAR_DEFAULT is appended when not owned, and a negative or not
  /// owned carCurrent becomes CAR_DEFAULT, steeringPercent is clamped to its range, and a
  /// frameRateCap other than the two choices becomes FRAME_RATE_HIGH.
  /// Every value brought into its range adds a line to `problems` when given.
  void Validate(std::vector<std::string>* problems = nullptr);

  bool operator==(const SaveData&) const = default;
};
