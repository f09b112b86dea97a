/*
 * Keeps the price rows in ascending id order, which the lookup relies on to stop at its first
 * match.
 */
#include "data/Prices.h"

#include <algorithm>

#include "data/RegistryParse.h"

bool Prices::Parse(std::string_view text) {
  const bool parsed = RegistryParse::Run<const PriceDef>(text, TABLE_NAME, "#Prices#", "#Prices#", Defs, &PriceDef::Parse);
  std::stable_sort(Defs.begin(), Defs.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  return parsed;
}

std::shared_ptr<const PriceDef> Prices::GetCarPriceDef(int carsOwned) const {
  // Scans from the greatest id down: with ids 0, 3 and 6 and 4 cars owned, 6 is passed over and
  // row 3 is returned.
  for (auto it = Defs.rbegin(); it != Defs.rend(); ++it) {
    if ((*it)->id <= carsOwned) return *it;
  }
  return nullptr;
}
