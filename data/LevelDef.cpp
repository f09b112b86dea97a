/*
 * Builds one LevelDef from one table row and, on the way, adds the row's mapping rule to the list
 * passed as payload. The row is filtered first, then its rule is parsed, then the level columns
 * are read. Most columns are lenient and fall back to a default, while the pair and range columns
 * throw TableError, since a wrong value there would be hard to notice in play. The helpers throw
 * with an empty table name and row 0 because they know only the column.
 */
#include "data/LevelDef.h"

#include <cstdint>
#include <string>

#include "data/Levels.h"

using Morvane::Utils::CellConversion;

namespace {

using Line = TSVParser::Line;
using HeaderDict = TSVParser::HeaderDict;

// "a,b": the part before the first comma and the part after it, each leniently. A cell without
// a comma is a table error: it is the one place where a designer's typo would silently swap a
// pair for its defaults.
void ReadPair(const Line& line, const HeaderDict& headerDict, std::string_view key, float firstDefault,
              float secondDefault, float& first, float& second) {
  // Unlike the single-value columns, a missing cell is an error here, so HEIGHT and SPEED_OFFSET
  // must be present in every enabled row with a usable ID.
  const TSVParser::Cell& cell = TSVParser::Column(line, headerDict, key);
  if (!cell) throw TableError("", 0, std::string(key), "the row has no cell here; expected two numbers 'a,b'");
  const auto parts = CellConversion::Split(*cell, ',');
  if (parts.size() < 2) {
    throw TableError("", 0, std::string(key), "'" + std::string(*cell) + "' has no comma; expected two numbers 'a,b'");
  }
  // Each half falls back on its own: a HEIGHT of "1.2,x" gives 1.2 and the second default, 1.5.
  // Parts after a second comma are ignored.
  first = CellConversion::ToFloat(parts[0], firstDefault);
  second = CellConversion::ToFloat(parts[1], secondDefault);
}

// Converts one bound of a range or throws. The limits are checked on the parsed value before the
// cast, which would otherwise silently change a number that does not fit an int. `cell` is the
// whole cell, quoted in the error so that the designer can find it in the sheet.
int StrictInt(std::string_view text, std::string_view key, std::string_view cell) {
  auto value = CellConversion::ParseInt(text);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) {
    throw TableError("", 0, std::string(key),
                     "'" + std::string(cell) + "' is not a whole number or a range 'min-max' of whole numbers");
  }
  return static_cast<int>(*value);
}

void ReadRange(const Line& line, const HeaderDict& headerDict, std::string_view key, int& min, int& max) {
  const TSVParser::Cell& cell = TSVParser::Column(line, headerDict, key);
  if (!cell) throw TableError("", 0, std::string(key), "the row has no cell here; expected 'min-max' or one number");
  // The dash is always taken as the separator: "5-12" gives min 5 and max 12, while "8" has a
  // single part and gives 8 for both.
  const auto parts = CellConversion::Split(*cell, '-');
  if (parts.size() >= 2) {
    min = StrictInt(parts[0], key, *cell);
    max = StrictInt(parts[1], key, *cell);
  } else {
    min = max = StrictInt(*cell, key, *cell);
  }
}

int Int(const Line& line, const HeaderDict& headerDict, std::string_view key, int defaultValue) {
  return CellConversion::ToInt(TSVParser::Column(line, headerDict, key), defaultValue);
}

float Float(const Line& line, const HeaderDict& headerDict, std::string_view key, float defaultValue) {
  return CellConversion::ToFloat(TSVParser::Column(line, headerDict, key), defaultValue);
}

}  // namespace

std::shared_ptr<const LevelDef> LevelDef::Parse(const Line& line, const HeaderDict& headerDict,
                                                const TSVParser::Header&, void* payload,
                                                const TSVParser::List<const LevelDef>&) {
  if (!CellConversion::ToBool(TSVParser::Column(line, headerDict, "ENABLED"), false)) return nullptr;
  const int id = Int(line, headerDict, "ID", -1);
  // A row whose ID falls back to -1 is dropped here together with negative ids; 0 is a valid id.
  if (id < 0) return nullptr;
  const CityDef::CityType city = CityDef::ParseCityType(TSVParser::Column(line, headerDict, "CITY"));

  // Placed after both filters so that a dropped row leaves no rule behind. A row without a rule is
  // still kept as a definition, which other rows' rules can name by id.
  Levels::ParseRule(line, headerDict, payload);

  auto def = std::make_shared<LevelDef>();
  def->id = id;
  def->city = city;
  // The defaults from here on equal the member initialisers in LevelDef; change both together.
  def->maxSpeed = Int(line, headerDict, "MaxSpeed", 50);
  def->minSpeed = Int(line, headerDict, "MinSpeed", 20);
  def->length = Int(line, headerDict, "LevelLength", 80);
  def->trafficSpacing = Int(line, headerDict, "TrafficSpacing", 40);
  def->coinReward = Int(line, headerDict, "CoinReward", 1);
  def->trafficSpeed = Float(line, headerDict, "TrafficSpeed", 1.1f);
  ReadPair(line, headerDict, "HEIGHT", 1.0f, 1.5f, def->minHeight, def->maxHeight);
  ReadPair(line, headerDict, "SPEED_OFFSET", 1.0f, 1.0f, def->minSpeedOffset, def->maxSpeedOffset);
  def->minimumWidthSpeed = Float(line, headerDict, "MinimumWidthSpeed", 0.6f);
  def->slowModelWidth = Float(line, headerDict, "SlowModelWidth", 1.0f);
  def->fastModelWidth = Float(line, headerDict, "FastModelWidth", 0.4f);
  def->shadowWidth = Float(line, headerDict, "ShadowWidth", 0.8f);
  ReadRange(line, headerDict, "DistanceBetweenObstacles", def->minDistanceBetweenObstacles,
            def->maxDistanceBetweenObstacles);
  def->trafficPercentage = Float(line, headerDict, "TrafficPercentage", 0.3f);
  def->speedDifferenceInPercent = Float(line, headerDict, "SpeedDifferenceInPercent", 0.2f);
  def->speedReward = Float(line, headerDict, "SPEED_REWARD", 1.0f);
  def->speedThreshold = Float(line, headerDict, "SPEED_THRESHOLD", 0.9f);
  def->finishReward = Int(line, headerDict, "FINISH_REWARD", 1);
  def->bendsAmplitude = Float(line, headerDict, "BENDS_AMP", 0.0f);
  def->bendsLoop = Float(line, headerDict, "BENDS_LOOP", 100.0f);
  def->bendsOffset = Float(line, headerDict, "BENDS_OFFSET", 0.0f);
  def->coinsDistance = Float(line, headerDict, "COINS_DISTANCE", 2.0f);
  def->coinsLoop = Float(line, headerDict, "COINS_LOOP", 100.0f);
  def->safeSpeed = Float(line, headerDict, "SAFE_SPEED", 0.25f);
  return def;
}
