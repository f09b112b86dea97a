/*
 * Builds a building definition from one row; number cells fall back to 0, while the city cell must
 * exist because it decides where the building can be drawn.
 */
#include "data/BuildingDef.h"

using Morvane::Utils::CellConversion;

std::shared_ptr<const BuildingDef> BuildingDef::Parse(const TSVParser::Line& line,
                                                      const TSVParser::HeaderDict& headerDict,
                                                      const TSVParser::Header&, void*,
                                                      const TSVParser::List<const BuildingDef>&) {
  auto def = std::make_shared<BuildingDef>();
  def->id = CellConversion::ToInt(TSVParser::Column(line, headerDict, "ID"), 0);
  def->name = std::string(TSVParser::Column(line, headerDict, "NAME").value_or(""));
  def->size = CellConversion::ToInt(TSVParser::Column(line, headerDict, "SIZE"), 0);
  def->Chance = CellConversion::ToInt(TSVParser::Column(line, headerDict, "WEIGHT"), 0);
  const TSVParser::Cell& city = TSVParser::Column(line, headerDict, "CITY");
  // Only an absent cell throws. An empty one passes and splits into a single empty part.
  if (!city) throw TableError("", 0, "CITY", "the row has no CITY cell");
  for (std::string_view part : CellConversion::Split(*city, ',')) {
    CityDef::CityType type;
    // `type` is assigned only on success, so it is never read unset; repeated cities collapse in
    // the set.
    if (CellConversion::TryParseEnum(part, type)) def->cities.insert(type);
  }
  return def;
}
