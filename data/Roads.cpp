/*
 * Loads the road rows and leaves the choice of one to the shared weighted draw, handing it
 * weightSum unchanged.
 */
#include "data/Roads.h"

#include "data/RegistryParse.h"
#include "data/WeightedDraw.h"

bool Roads::Parse(std::string_view text) {
  return RegistryParse::Run<const RoadDef>(text, TABLE_NAME, "#Roads#", "#Roads#", Defs, &RoadDef::Parse);
}

std::shared_ptr<const RoadDef> Roads::GetRandom() const {
  return Morvane::Utils::WeightedDraw::GetRandomFromWeights(Defs, weightSum);
}
