/*
 * Fills the city list through the shared table runner and answers lookups by type with a linear
 * scan.
 */
#include "data/Cities.h"

#include "data/RegistryParse.h"

bool Cities::Parse(std::string_view text) {
  return RegistryParse::Run<const CityDef>(text, TABLE_NAME, "#Cities#", "#Cities#", Defs, &CityDef::Parse);
}

std::shared_ptr<const CityDef> Cities::Get(CityDef::CityType cityType) const {
  for (const auto& def : Defs) {
    if (def->id == cityType) return def;
  }
  return nullptr;
}
