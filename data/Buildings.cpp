/*
 * Loads the buildings and picks them by id or by weighted chance, optionally after narrowing them
 * to a city and a size.
 */
#include "data/Buildings.h"

#include "data/RegistryParse.h"
#include "data/WeightedDraw.h"

bool Buildings::Parse(std::string_view text) {
  return RegistryParse::Run<const BuildingDef>(text, TABLE_NAME, "#Buildings#", "#Buildings#", Defs,
                                               &BuildingDef::Parse);
}

std::shared_ptr<const BuildingDef> Buildings::Get(int id) const {
  for (const auto& def : Defs) {
    if (def->id == id) return def;
  }
  return nullptr;
}

std::shared_ptr<const BuildingDef> Buildings::GetRandom() const {
  return Morvane::Utils::WeightedDraw::GetRandomFromWeights(Defs, 0);
}

std::shared_ptr<const BuildingDef> Buildings::GetRandomBySizeFromCity(int size, CityDef::CityType cityType) const {
  // Filtering comes before the draw, so weights compete only among the rows that qualify.
  TSVParser::List<const BuildingDef> candidates;
  candidates.reserve(Defs.size());
  for (const auto& def : Defs) {
    if (def->cities.count(cityType) == 0) continue;
    // A size of 2 admits sizes 0, 1 and 2; a negative size switches the limit off.
    if (size >= 0 && def->size > size) continue;
    candidates.push_back(def);
  }
  return Morvane::Utils::WeightedDraw::GetRandomFromWeights(candidates, 0);
}
