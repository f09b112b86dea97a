/*
 * Hands each table text to the registry that owns the table name, with ParseAll parsing all of
 * them before it initialises any. An exception from a parse leaves ParseAll at once, so the
 * remaining tables stay unparsed and InitAll does not run.
 */
#include "data/TableSet.h"

void TableSet::ParseAll(const TextSource& source) {
  for (std::string_view name : PARSE_ORDER) {
    const std::optional<std::string> text = source(name);
    // `text` has to outlive this call because ParseTable gets only a view of it. The returned
    // false for an empty table is ignored, and parsing goes on.
    ParseTable(name, text ? std::string_view(*text) : std::string_view());
  }
  InitAll();
}

bool TableSet::ParseTable(std::string_view tableName, std::string_view text) {
  if (tableName == Cities::TABLE_NAME) return cities.Parse(text);
  if (tableName == Roads::TABLE_NAME) return roads.Parse(text);
  if (tableName == Levels::TABLE_NAME) return levels.Parse(text);
  if (tableName == Prices::TABLE_NAME) return prices.Parse(text);
  if (tableName == AdRewards::TABLE_NAME) return adRewards.Parse(text);
  if (tableName == PlayerCars::TABLE_NAME) return cars.Parse(text);
  if (tableName == TrafficCars::TABLE_NAME) return trafficCars.Parse(text);
  if (tableName == Buildings::TABLE_NAME) return buildings.Parse(text);
  if (tableName == Placeables::TABLE_NAME) return placeables.Parse(text);
  if (tableName == Obstacles::TABLE_NAME) return obstacles.Parse(text);
  return false;
}

void TableSet::InitAll() {
  cities.Init();
  roads.Init();
  prices.Init();
  adRewards.Init();
  cars.Init();
  trafficCars.Init();
  buildings.Init();
  placeables.Init();
  obstacles.Init();
}
