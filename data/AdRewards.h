#pragma once

#include <memory>
#include <string_view>

#include "data/AdRewardDef.h"

/// Registry of the table "AdRewards".
class AdRewards {
 public:
  static constexpr std::string_view TABLE_NAME = "AdRewards";

  /// The rows, sorted by adsWatched ascending after each parse.
  TSVParser::List<const AdRewardDef> Defs;

  /// As Cities::Parse, with the prefix "#AdRewards#"; sorts the rows by adsWatched.
  bool Parse(std::string_view text);
  void Init() {}
  void Destroy() {}

  /// The row with the greatest adsWatched not above `adsWatched`, or null.
  std::shared_ptr<const AdRewardDef> GetAdRewardDef(int adsWatched) const;
};
