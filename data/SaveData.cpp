/*
 * Converts the player's record to and from JSON and repairs its values. FromJson starts from a
 * default SaveData and overwrites a field only when its key appears, checking each value's type
 * through ReadInt, ReadBool or DistinctIds, which report problems as SaveDataError. It does not
 * judge whether the values make sense together; Validate does that as a separate step, which the
 * caller has to run after loading. ToJson writes the record as it stands.
 */
#include "data/SaveData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Folds only the ASCII letters A to Z, so the match does not depend on the locale: "CarsOwned"
// equals "carsOwned".
bool SameKey(std::string_view key, std::string_view field) {
  if (key.size() != field.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(key[i]) != lower(field[i])) return false;
  }
  return true;
}

[[noreturn]] void Fail(std::string_view key, std::string_view what) {
  throw SaveDataError("Save game value '" + std::string(key) + "': " + std::string(what));
}

int ReadInt(const Json& value, std::string_view key) {
  constexpr auto lo = std::numeric_limits<int32_t>::min();
  constexpr auto hi = std::numeric_limits<int32_t>::max();
  // The library counts unsigned numbers as integers too, and its parser stores non-negative ones
  // as unsigned. Parsed negatives therefore come through here and the rest through the next
  // branch.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const auto v = value.get<int64_t>();
    if (v >= lo && v <= hi) return static_cast<int>(v);
  } else if (value.is_number_unsigned()) {
    const auto v = value.get<uint64_t>();
    // Compared as unsigned 64-bit before narrowing, so 3000000000 is rejected instead of wrapping
    // to a negative int.
    if (v <= static_cast<uint64_t>(hi)) return static_cast<int>(v);
  } else if (value.is_number_float()) {
    // Some writers put 5.0 for 5; a fraction is never a count, so only whole values pass.
    const double v = value.get<double>();
    // The range test comes before the cast because converting an out-of-range double to int is
    // undefined. 5.0 gives 5; 5.5 and 1e10 fall through to Fail.
    if (std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi) return static_cast<int>(v);
  }
  Fail(key, "expected an integer within 32 bits, found " + value.dump());
}

bool ReadBool(const Json& value, std::string_view key) {
  if (!value.is_boolean()) Fail(key, "expected true or false, found " + value.dump());
  return value.get<bool>();
}

/// The ids of a carsOwned array, each once, in order of first appearance. A player owns a car
/// or not; repeats (a million in a damaged file) must not become a million cars.
std::vector<int> DistinctIds(const Json& array, std::string_view key) {
  std::vector<int> ids;
  std::unordered_set<int> seen;
  for (const Json& value : array) {
    const int id = ReadInt(value, key);
    // The insert reports whether the id is new, so [4, 7, 4] gives [4, 7] and the order of
    // acquisition survives.
    if (seen.insert(id).second) ids.push_back(id);
  }
  return ids;
}

}  // namespace

std::optional<SaveData> SaveData::FromJson(std::string_view text) {
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    throw SaveDataError(std::string("Save game is not valid JSON: ") + error.what());
  }
  // A null text means there is no record, which callers can tell apart from a damaged one because
  // that throws.
  if (root.is_null()) return std::nullopt;
  if (!root.is_object()) throw SaveDataError("Save game is not a JSON object: " + std::string(root.type_name()));

  SaveData data;
  // Keys are taken in the order of the text, so of two keys differing only in letter case the
  // later one wins.
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& key = it.key();
    const Json& value = it.value();
    if (SameKey(key, "level")) {
      data.level = ReadInt(value, key);
    } else if (SameKey(key, "coins")) {
      data.coins = ReadInt(value, key);
    } else if (SameKey(key, "adsWatched")) {
      data.adsWatched = ReadInt(value, key);
    } else if (SameKey(key, "removedAds")) {
      data.removedAds = ReadBool(value, key);
    } else if (SameKey(key, "highScore")) {
      data.highScore = ReadInt(value, key);
    } else if (SameKey(key, "carCurrent")) {
      data.carCurrent = ReadInt(value, key);
    } else if (SameKey(key, "carsOwned")) {
      // Null is accepted because ToJson writes it for an absent list.
      if (value.is_null()) {
        data.carsOwned.reset();
      } else if (value.is_array()) {
        data.carsOwned = DistinctIds(value, key);
      } else {
        Fail(key, "expected an array of integers or null, found " + std::string(value.type_name()));
      }
    } else if (SameKey(key, "muted")) {
      data.muted = ReadBool(value, key);
    } else if (SameKey(key, "haptics")) {
      data.haptics = ReadBool(value, key);
    } else if (SameKey(key, "steeringPercent")) {
      data.steeringPercent = ReadInt(value, key);
    } else if (SameKey(key, "leftHanded")) {
      data.leftHanded = ReadBool(value, key);
    } else if (SameKey(key, "frameRateCap")) {
      data.frameRateCap = ReadInt(value, key);
    }
  }
  return data;
}

std::string SaveData::ToJson() const {
  Json out = Json::object();
  out["level"] = level;
  out["coins"] = coins;
  out["adsWatched"] = adsWatched;
  out["removedAds"] = removedAds;
  out["highScore"] = highScore;
  out["carCurrent"] = carCurrent;
  // An absent list becomes null and an empty one [], so reading the text back restores the same
  // state.
  out["carsOwned"] = carsOwned ? Json(*carsOwned) : Json(nullptr);
  out["muted"] = muted;
  out["haptics"] = haptics;
  out["steeringPercent"] = steeringPercent;
  out["leftHanded"] = leftHanded;
  out["frameRateCap"] = frameRateCap;
  return out.dump();
}

void SaveData::Validate() {
  if (!carsOwned) carsOwned.emplace();
  std::unordered_set<int> seen;
  // The set is captured by reference, so copies of the predicate made by the algorithm share it;
  // elements are visited in order, which keeps each id's first appearance.
  std::erase_if(*carsOwned, [&seen](int id) { return !seen.insert(id).second; });
  const bool ownsDefault = seen.contains(CAR_DEFAULT);
  // Looked up in the set of ids found before CAR_DEFAULT is appended. With carsOwned [5, 5] and
  // carCurrent 7, the result is [5, 3] and carCurrent 3.
  const bool ownsCurrent = seen.contains(carCurrent);
  if (!ownsDefault) carsOwned->push_back(CAR_DEFAULT);
  // The sign test is needed on its own: a negative id listed in carsOwned would pass the ownership
  // test.
  if (carCurrent < 0 || !ownsCurrent) carCurrent = CAR_DEFAULT;
  // A hand-edited or damaged setting must not make the car unsteerable or the game crawl.
  steeringPercent = std::clamp(steeringPercent, STEERING_PERCENT_MIN, STEERING_PERCENT_MAX);
  // There is no rounding to the nearer choice: a stored 31 becomes 60, not 30.
  if (frameRateCap != FRAME_RATE_LOW && frameRateCap != FRAME_RATE_HIGH) frameRateCap = FRAME_RATE_HIGH;
}
