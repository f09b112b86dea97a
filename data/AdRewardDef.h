#pragma once

#include <memory>

#include "data/TSVParser.h"

/// One row of the table "AdRewards": the coins a rewarded advertisement pays from `adsWatched`
/// advertisements watched on.
class AdRewardDef {
 public:
  int adsWatched = -1;
  int id = 0;
  int rewardAmount = 0;

  /// Row parser: reads ADS_WATCHED (default -1; a negative value drops the row), ID and REWARD.
  static std::shared_ptr<const AdRewardDef> Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                                  const TSVParser::Header& dict, void* payload,
                                                  const TSVParser::List<const AdRewardDef>& previous);
};
