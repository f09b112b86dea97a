#include "data/SaveData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

/// A number written as text ("12", " 345.5 "); nothing when the text is not one number.
std::optional<double> NumberInText(const std::string& text) {
  const char* first = text.c_str();
  while (*first == ' ') ++first;
  if (*first == '\0') return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(first, &end);
  while (*end == ' ') ++end;
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// Collects what a lenient read had to change, one line a field.
struct Problems {
  std::vector<std::string>* lines;
  void Add(std::string_view key, const Json& value, std::string_view outcome) const {
    if (lines) lines->push_back("'" + std::string(key) + "' holds " + value.dump() + "; " + std::string(outcome));
  }
};

/// A whole number within 32 bits from an integer, a fraction (rounded down: a half coin is no
/// coin) or a number written as text; values beyond 32 bits are brought to the nearest end.
std::optional<int> ReadInt(const Json& value) {
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (value.is_number_unsigned()) {
    return static_cast<int>(std::min<uint64_t>(value.get<uint64_t>(), static_cast<uint64_t>(hi)));
  }
  if (value.is_number_integer()) return static_cast<int>(std::clamp<int64_t>(value.get<int64_t>(), static_cast<int64_t>(lo), static_cast<int64_t>(hi)));
  std::optional<double> number;
  if (value.is_number_float()) number = value.get<double>();
  if (value.is_string()) number = NumberInText(value.get<std::string>());
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return static_cast<int>(std::clamp(std::floor(*number), lo, hi));
}

/// True when `value` is a JSON integer that a 32-bit field holds as it stands.
bool IsInt32(const Json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  if (!value.is_number_integer()) return false;
  const int64_t v = value.get<int64_t>();
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

void ReadIntField(const Json& value, std::string_view key, int& field, const Problems& problems) {
  const std::optional<int> read = ReadInt(value);
  if (read) field = *read;
  if (!IsInt32(value)) problems.Add(key, value, (read ? "read as " : "using ") + std::to_string(field));
}

/// A truth value from true/false, a number (0 is false) or the text "true"/"false".
std::optional<bool> ReadBool(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  if (value.is_string()) {
    const std::string text = Lower(value.get<std::string>());
    if (text == "true") return true;
    if (text == "false") return false;
  }
  return std::nullopt;
}

void ReadBoolField(const Json& value, std::string_view key, bool& field, const Problems& problems) {
  const std::optional<bool> read = ReadBool(value);
  if (read) field = *read;
  if (!value.is_boolean()) problems.Add(key, value, std::string(read ? "read as " : "using ") + (field ? "true" : "false"));
}

/// The ids of a carsOwned array (or of a text "3,4"), each once, in order of first appearance;
/// entries that are no number are left out. A player owns a car or not; repeats (a million in a
/// damaged file) must not become a million cars.
void ReadCarsField(const Json& value, std::string_view key, std::optional<std::vector<int>>& field,
                   const Problems& problems) {
  if (value.is_null()) {
    field.reset();
    return;
  }
  Json entries = value;
  if (value.is_string()) {
    entries = Json::array();
    const std::string text = value.get<std::string>();
    size_t start = 0;
    for (;;) {
      const size_t comma = text.find(',', start);
      entries.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  } else if (!value.is_array()) {
    problems.Add(key, value, "no cars read");
    return;
  }
  std::vector<int> ids;
  std::unordered_set<int> seen;
  bool clean = value.is_array();
  for (const Json& entry : entries) {
    const std::optional<int> id = ReadInt(entry);
    if (!id || !IsInt32(entry)) clean = false;
    if (id && seen.insert(*id).second) ids.push_back(*id);
  }
  field = ids;
  if (!clean) {
    std::string list;
    for (int id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
    problems.Add(key, value, "read as [" + list + "]");
  }
}

}  // namespace

std::optional<SaveData> SaveData::FromJson(std::string_view text, std::vector<std::string>* problems) {
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    throw SaveDataError(std::string("Save game is not valid JSON: ") + error.what());
  }
  if (root.is_null()) return std::nullopt;
  if (!root.is_object()) throw SaveDataError("Save game is not a JSON object: " + std::string(root.type_name()));

  const Problems found{problems};
  SaveData data;
  // Keys are taken in the order of the text, so of two keys differing only in letter case the
  // later one wins.
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& key = it.key();
    const Json& value = it.value();
    if (SameKey(key, "level")) {
      ReadIntField(value, key, data.level, found);
    } else if (SameKey(key, "coins")) {
      ReadIntField(value, key, data.coins, found);
    } else if (SameKey(key, "adsWatched")) {
      ReadIntField(value, key, data.adsWatched, found);
    } else if (SameKey(key, "removedAds")) {
      ReadBoolField(value, key, data.removedAds, found);
    } else if (SameKey(key, "highScore")) {
      ReadIntField(value, key, data.highScore, found);
    } else if (SameKey(key, "carCurrent")) {
      ReadIntField(value, key, data.carCurrent, found);
    } else if (SameKey(key, "carsOwned")) {
      ReadCarsField(value, key, data.carsOwned, found);
    } else if (SameKey(key, "muted")) {
      ReadBoolField(value, key, data.muted, found);
    } else if (SameKey(key, "haptics")) {
      ReadBoolField(value, key, data.haptics, found);
    } else if (SameKey(key, "steeringPercent")) {
      ReadIntField(value, key, data.steeringPercent, found);
    } else if (SameKey(key, "leftHanded")) {
      ReadBoolField(value, key, data.leftHanded, found);
    } else if (SameKey(key, "frameRateCap")) {
      ReadIntField(value, key, data.frameRateCap, found);
    } else if (SameKey(key, "fullScreen") && !value.is_null()) {
      // Unreadable, it stays unchosen: the device's default is a better guess than either.
      const std::optional<bool> read = ReadBool(value);
      data.fullScreen = read;
      if (!value.is_boolean()) {
        found.Add(key, value, read ? std::string("read as ") + (*read ? "true" : "false") : "using the device's default");
      }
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
  out["carsOwned"] = carsOwned ? Json(*carsOwned) : Json(nullptr);
  out["muted"] = muted;
  out["haptics"] = haptics;
  out["steeringPercent"] = steeringPercent;
  out["leftHanded"] = leftHanded;
  out["frameRateCap"] = frameRateCap;
  if (fullScreen) out["fullScreen"] = *fullScreen;
  return out.dump();
}

void SaveData::Validate(std::vector<std::string>* problems) {
  // Progress from a damaged or hand-edited file: a level past any the game can count to (the
  // HUD shows the next one), or a debt the shop could never be paid from.
  auto bring = [problems](std::string_view key, int& field, int lo, int hi) {
    const int was = field;
    field = std::clamp(field, lo, hi);
    if (problems && field != was) {
      problems->push_back("'" + std::string(key) + "' holds " + std::to_string(was) + "; brought to " + std::to_string(field));
    }
  };
  constexpr int INT_TOP = std::numeric_limits<int>::max();
  bring("level", level, 1, LEVEL_MAX);
  bring("coins", coins, 0, INT_TOP);
  bring("highScore", highScore, 0, INT_TOP);
  bring("adsWatched", adsWatched, 0, INT_TOP);
  if (!carsOwned) carsOwned.emplace();
  std::unordered_set<int> seen;
  std::erase_if(*carsOwned, [&seen](int id) { return !seen.insert(id).second; });
  const bool ownsDefault = seen.contains(CAR_DEFAULT);
  const bool ownsCurrent = seen.contains(carCurrent);
  if (!ownsDefault) carsOwned->push_back(CAR_DEFAULT);
  if (carCurrent < 0 || !ownsCurrent) carCurrent = CAR_DEFAULT;
  // A hand-edited or damaged setting must not make the car unsteerable or the game crawl.
  steeringPercent = std::clamp(steeringPercent, STEERING_PERCENT_MIN, STEERING_PERCENT_MAX);
  if (frameRateCap != FRAME_RATE_LOW && frameRateCap != FRAME_RATE_HIGH) frameRateCap = FRAME_RATE_HIGH;
}
