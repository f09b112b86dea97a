/*
 * Turns an enabled row into a shared, read-only CityDef and maps city types to and from their
 * member names; disabled rows yield null.
 */
#include "data/CityDef.h"

using Morvane::Utils::CellConversion;

std::shared_ptr<const CityDef> CityDef::Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                              const TSVParser::Header&, void*, const TSVParser::List<const CityDef>&) {
  if (!CellConversion::ToBool(TSVParser::Column(line, headerDict, "ENABLED"), false)) return nullptr;
  auto def = std::make_shared<CityDef>();
  def->id = CellConversion::ToEnum(TSVParser::Column(line, headerDict, "ID"), CityType::CITY);
  def->scene = std::string(TSVParser::Column(line, headerDict, "SCENE").value_or(""));
  return def;
}

// Searches the EnumNames member list, so a new city needs an entry there too. The returned view
// points at a string literal and stays valid after the call.
std::string_view CityDef::CityTypeName(CityType type) {
  for (const auto& [name, member] : Morvane::Utils::EnumNames<CityType>::Members()) {
    if (member == type) return name;
  }
  return "?";
}

CityDef::CityType CityDef::ParseCityType(const TSVParser::Cell& cell, CityType fallback) {
  return CellConversion::ToEnum(cell, fallback);
}
