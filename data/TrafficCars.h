#pragma once

#include <memory>
#include <string_view>

#include "data/TrafficCarDef.h"

/// Registry of the table "TrafficCars".
class TrafficCars {
 public:
  static constexpr std::string_view TABLE_NAME = "TrafficCars";

  /// The enabled rows, in table order.
  TSVParser::List<const TrafficCarDef> Defs;

  /// As Cities::Parse, with the prefix "#TrafficCars#".
  bool Parse(std::string_view text);
  void Init() {}
  void Destroy() {}

  /// The first row with `id`, or null.
  std::shared_ptr<const TrafficCarDef> Get(int id) const;
  /// A weighted draw over the rows that drive in `cityType`; null when none does.
  std::shared_ptr<const TrafficCarDef> GetRandomFromCity(CityDef::CityType cityType) const;
};
