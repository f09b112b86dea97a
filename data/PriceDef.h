#pragma once

#include <memory>

#include "data/TSVParser.h"

/// One row of the table "Prices": the price of the next car from `id` cars owned on.
class PriceDef {
 public:
  /// Number of cars owned from which this price applies.
  int id = 0;
  /// Price in coins.
  int price = 0;

  /// Row parser: reads ID and PRICE; every row counts.
  static std::shared_ptr<const PriceDef> Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                               const TSVParser::Header& dict, void* payload,
                                               const TSVParser::List<const PriceDef>& previous);
};
