/*
 * Turns one reward row into an immutable definition, or into null when the row has no usable
 * threshold.
 */
#include "data/AdRewardDef.h"

using Morvane::Utils::CellConversion;

std::shared_ptr<const AdRewardDef> AdRewardDef::Parse(const TSVParser::Line& line,
                                                      const TSVParser::HeaderDict& headerDict,
                                                      const TSVParser::Header&, void*,
                                                      const TSVParser::List<const AdRewardDef>&) {
  const int adsWatched = CellConversion::ToInt(TSVParser::Column(line, headerDict, "ADS_WATCHED"), -1);
  // Absent, unreadable and negative counts all end here because the default is -1. Zero passes, so
  // a row can apply before anything was watched.
  if (adsWatched < 0) return nullptr;
  auto def = std::make_shared<AdRewardDef>();
  def->adsWatched = adsWatched;
  def->id = CellConversion::ToInt(TSVParser::Column(line, headerDict, "ID"), 0);
  def->rewardAmount = CellConversion::ToInt(TSVParser::Column(line, headerDict, "REWARD"), 0);
  return def;
}
