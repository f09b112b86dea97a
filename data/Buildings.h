#pragma once

#include <memory>
#include <string_view>

#include "data/BuildingDef.h"

/// Registry of the table "Buildings".
class Buildings {
 public:
  static constexpr std::string_view TABLE_NAME = "Buildings";

  /// Every row, in table order.
  TSVParser::List<const BuildingDef> Defs;

  /// As Cities::Parse, with the prefix "#Buildings#".
  bool Parse(std::string_view text);
  void Init() {}
  void Destroy() {}

  /// The first row with `id`, or null.
  std::shared_ptr<const BuildingDef> Get(int id) const;
  /// A weighted draw over all rows, whatever their city; null for an empty table.
  std::shared_ptr<const BuildingDef> GetRandom() const;
  /// A weighted draw over the rows of `cityType` whose size is at most `size` (any size when
  /// `size` < 0); null when none qualifies.
  std::shared_ptr<const BuildingDef> GetRandomBySizeFromCity(int size, CityDef::CityType cityType) const;
};
