/*
 * Loads the obstacle rows and draws from them by weight. Init must run after every Parse and
 * before GetRandom, because the draw relies on the stored sum.
 */
#include "data/Obstacles.h"

#include "data/RegistryParse.h"
#include "data/WeightedDraw.h"

bool Obstacles::Parse(std::string_view text) {
  return RegistryParse::Run<const ObstacleDef>(text, TABLE_NAME, "#Pieces#", "#Obstacles#", Defs,
                                               &ObstacleDef::Parse);
}

void Obstacles::Init() { weightSum = Morvane::Utils::WeightedDraw::SumOfWeights(Defs); }

std::shared_ptr<const ObstacleDef> Obstacles::GetRandom() const {
  return Morvane::Utils::WeightedDraw::GetRandomFromWeights(Defs, weightSum);
}
