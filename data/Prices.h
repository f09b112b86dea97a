#pragma once

#include <memory>
#include <string_view>

#include "data/PriceDef.h"

/// Registry of the table "Prices".
class Prices {
 public:
  static constexpr std::string_view TABLE_NAME = "Prices";

  /// Every row, sorted by id ascending after each parse.
  TSVParser::List<const PriceDef> Defs;

  /// As Cities::Parse, with the prefix "#Prices#"; sorts the rows by id.
  bool Parse(std::string_view text);
  void Init() {}
  void Destroy() {}

  /// The row with the greatest id not above `carsOwned`, or null when every id exceeds it.
  std::shared_ptr<const PriceDef> GetCarPriceDef(int carsOwned) const;
};
