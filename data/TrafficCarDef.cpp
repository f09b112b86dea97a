/*
 * Turns one row of the table "TrafficCars" into an immutable definition. A null result tells the
 * caller to drop the row, while a thrown TableError reports a row without its CITY cell.
 */
#include "data/TrafficCarDef.h"

#include "engine/core/Log.h"

using Morvane::Utils::CellConversion;

std::shared_ptr<const TrafficCarDef> TrafficCarDef::Parse(const TSVParser::Line& line,
                                                          const TSVParser::HeaderDict& headerDict,
                                                          const TSVParser::Header&, void*,
                                                          const TSVParser::List<const TrafficCarDef>&) {
  // Tested first, so a disabled row may lack its CITY cell without raising the error below.
  if (!CellConversion::ToBool(TSVParser::Column(line, headerDict, "ENABLED"), false)) return nullptr;
  auto def = std::make_shared<TrafficCarDef>();
  const TSVParser::Cell& city = TSVParser::Column(line, headerDict, "CITY");
  if (!city) throw TableError("", 0, "CITY", "the row has no CITY cell");
  // If no part is a known city, the row is kept with an empty list; TrafficCars::GetRandomFromCity
  // then passes over it.
  for (std::string_view part : CellConversion::Split(*city, ',')) {
    CityDef::CityType type;
    if (CellConversion::TryParseEnum(part, type)) {
      def->cities.push_back(type);
    } else {
      engine::Log::Info("FAILED " + std::string(part));
    }
  }
  def->id = CellConversion::ToInt(TSVParser::Column(line, headerDict, "ID"), -1);
  def->templateName = std::string(TSVParser::Column(line, headerDict, "TEMPLATE").value_or(""));
  // With weight 0 a car is drawn only as the last candidate when no running sum exceeds the draw.
  def->Chance = CellConversion::ToInt(TSVParser::Column(line, headerDict, "WEIGHT"), 0);
  return def;
}
