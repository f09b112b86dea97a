/*
 * Keeps the reward steps in ascending order so that a lookup can find the step a count has
 * reached.
 */
#include "data/AdRewards.h"

#include <algorithm>

#include "data/RegistryParse.h"

bool AdRewards::Parse(std::string_view text) {
  const bool parsed =
      RegistryParse::Run<const AdRewardDef>(text, TABLE_NAME, "#AdRewards#", "#AdRewards#", Defs, &AdRewardDef::Parse);
  std::stable_sort(Defs.begin(), Defs.end(), [](const auto& a, const auto& b) { return a->adsWatched < b->adsWatched; });
  return parsed;
}

std::shared_ptr<const AdRewardDef> AdRewards::GetAdRewardDef(int adsWatched) const {
  // Scanning from the top makes the first match the greatest: thresholds 0, 3 and 10 with 7
  // watched give 3.
  for (auto it = Defs.rbegin(); it != Defs.rend(); ++it) {
    if ((*it)->adsWatched <= adsWatched) return *it;
  }
  return nullptr;
}
