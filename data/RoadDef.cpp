/*
 * Builds a road definition from one row, testing ENABLED first so that the other cells of a
 * disabled row are never read.
 */
#include "data/RoadDef.h"

using Morvane::Utils::CellConversion;

std::shared_ptr<const RoadDef> RoadDef::Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                              const TSVParser::Header&, void*, const TSVParser::List<const RoadDef>&) {
  if (!CellConversion::ToBool(TSVParser::Column(line, headerDict, "ENABLED"), false)) return nullptr;
  auto def = std::make_shared<RoadDef>();
  def->city = CityDef::ParseCityType(TSVParser::Column(line, headerDict, "CITY"));
  def->id = CellConversion::ToInt(TSVParser::Column(line, headerDict, "ID"), 0);
  // Copied into an owned string because the cell only views the table text; an absent cell gives
  // an empty name.
  def->name = std::string(TSVParser::Column(line, headerDict, "NAME").value_or(""));
  return def;
}
