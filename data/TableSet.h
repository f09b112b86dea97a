#pragma once
// The ten definition registries together, for code that needs all tables without the player
// model: the designers' tools, benchmarks and fuzzing. Parses in the game's order.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/AdRewards.h"
#include "data/Buildings.h"
#include "data/Cities.h"
#include "data/Levels.h"
#include "data/Obstacles.h"
#include "data/Placeables.h"
#include "data/PlayerCars.h"
#include "data/Prices.h"
#include "data/Roads.h"
#include "data/TrafficCars.h"

class TableSet {
 public:
  /// The table names in the order they are fetched.
  static constexpr std::array<std::string_view, 10> TABLE_NAMES{"Cities",      "Roads",     "LevelsCONTROL",
                                                                "Prices",      "AdRewards", "PlayerCars",
                                                                "TrafficCars", "Buildings", "Placeables",
                                                                "Obstacles"};

  /// The table names in the order they are parsed.
  static constexpr std::array<std::string_view, 10> PARSE_ORDER{"Cities",      "LevelsCONTROL", "Roads",
                                                                "Prices",      "AdRewards",     "PlayerCars",
                                                                "TrafficCars", "Buildings",     "Placeables",
                                                                "Obstacles"};

  Cities cities;
  Roads roads;
  Levels levels;
  Prices prices;
  AdRewards adRewards;
  PlayerCars cars;
  TrafficCars trafficCars;
  Buildings buildings;
  Placeables placeables;
  Obstacles obstacles;

  /// Supplies the text of a table by name; no value when there is none (parsed as empty).
  using TextSource = std::function<std::optional<std::string>(std::string_view tableName)>;

  /// Parses every table in PARSE_ORDER, then calls every Init in the
  /// game's order. Stops at the first TableError, which it rethrows.
  void ParseAll(const TextSource& source);
  /// Parses one table by name with its registry; false for an unknown name or empty text.
  bool ParseTable(std::string_view tableName, std::string_view text);
  /// Init of every registry, in the game's order.
  void InitAll();
};
