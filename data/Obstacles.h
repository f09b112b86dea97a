#pragma once

#include <memory>
#include <string_view>

#include "data/ObstacleDef.h"

/// Registry of the table "Obstacles".
class Obstacles {
 public:
  static constexpr std::string_view TABLE_NAME = "Obstacles";

  /// The enabled rows, in table order.
  TSVParser::List<const ObstacleDef> Defs;
  /// Sum of the rows' weights, computed by Init.
  int weightSum = 0;

  /// As Cities::Parse, with the prefixes "#Pieces#" (No data) and "#Obstacles#" (Parsed).
  bool Parse(std::string_view text);
  /// Computes weightSum.
  void Init();
  void Destroy() {}

  /// A weighted draw over all rows with total weightSum; null for an empty table.
  std::shared_ptr<const ObstacleDef> GetRandom() const;
};
