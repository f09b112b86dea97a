#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/CityDef.h"

/// Registry of the table "Cities".
class Cities {
 public:
  static constexpr std::string_view TABLE_NAME = "Cities";

  /// The enabled rows, in table order.
  TSVParser::List<const CityDef> Defs;

  /// Replaces the rows with those of `text`. Empty text: warning "#Cities# No data", false, rows
  /// kept. Otherwise logs "#Cities# Parsed N items" and returns true. Throws TableError for a
  /// table that cannot be read (the previous rows stay).
  bool Parse(std::string_view text);
  void Init() {}
  void Destroy() {}

  /// The first row for `cityType`, or null.
  std::shared_ptr<const CityDef> Get(CityDef::CityType cityType) const;
};
