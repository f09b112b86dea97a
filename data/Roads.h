#pragma once

#include <memory>
#include <string_view>

#include "data/RoadDef.h"

/// Registry of the table "Roads".
class Roads {
 public:
  static constexpr std::string_view TABLE_NAME = "Roads";

  /// The enabled rows, in table order.
  TSVParser::List<const RoadDef> Defs;
  /// Total weight handed to the draw; never computed, so the draw sums the weights itself.
  int weightSum = 0;

  /// As Cities::Parse, with the prefix "#Roads#".
  bool Parse(std::string_view text);
  void Init() {}
  void Destroy() {}

  /// A weighted draw over all rows (all cities). Every road row weighs 0, so this is the last
  /// row; null when there is none.
  std::shared_ptr<const RoadDef> GetRandom() const;
};
