#pragma once

#include <memory>
#include <string_view>

#include "data/PlaceableDef.h"

/// Registry of the table "Placeables".
class Placeables {
 public:
  static constexpr std::string_view TABLE_NAME = "Placeables";

  /// The enabled rows, in table order.
  TSVParser::List<const PlaceableDef> Defs;

  /// As Cities::Parse, with the prefixes "#Pieces#" (No data) and "#Obstacles#" (Parsed).
  bool Parse(std::string_view text);
  void Init() {}
  void Destroy() {}

  /// The first row with `id`, or null.
  std::shared_ptr<const PlaceableDef> Get(int id) const;
};
