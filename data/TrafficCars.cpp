/*
 * Keeps the enabled traffic car rows and answers lookups by id and weighted draws by city. Both
 * queries scan Defs from the start, so they find nothing until Parse has filled it.
 */
#include "data/TrafficCars.h"

#include <algorithm>

#include "data/RegistryParse.h"
#include "data/WeightedDraw.h"

bool TrafficCars::Parse(std::string_view text) {
  return RegistryParse::Run<const TrafficCarDef>(text, TABLE_NAME, "#TrafficCars#", "#TrafficCars#", Defs,
                                                 &TrafficCarDef::Parse);
}

std::shared_ptr<const TrafficCarDef> TrafficCars::Get(int id) const {
  for (const auto& def : Defs) {
    if (def->id == id) return def;
  }
  return nullptr;
}

std::shared_ptr<const TrafficCarDef> TrafficCars::GetRandomFromCity(CityDef::CityType cityType) const {
  TSVParser::List<const TrafficCarDef> candidates;
  candidates.reserve(Defs.size());
  for (const auto& def : Defs) {
    // A city named twice in one cell still adds the car only once.
    if (std::find(def->cities.begin(), def->cities.end(), cityType) != def->cities.end()) candidates.push_back(def);
  }
  // The 0 asks the draw to sum the weights itself: with weights 3 and 1, draws 0 to 2 give the
  // first car and 3 the second.
  return Morvane::Utils::WeightedDraw::GetRandomFromWeights(candidates, 0);
}
