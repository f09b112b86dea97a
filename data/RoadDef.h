#pragma once

#include <memory>
#include <string>

#include "data/CityDef.h"
#include "data/IWeighted.h"
#include "data/TSVParser.h"

/// One row of the table "Roads": a road piece laid on one road unit.
class RoadDef : public Morvane::Utils::IWeighted {
 public:
  CityDef::CityType city = CityDef::CityType::CITY;
  int id = 0;
  /// Pool key of the road piece's object template.
  std::string name;
  /// No column sets it, so every road row weighs 0.
  int Chance = 0;

  int Weight() const override { return Chance; }

  /// Row parser: drops rows whose ENABLED is not true; reads CITY, ID and NAME.
  static std::shared_ptr<const RoadDef> Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                              const TSVParser::Header& dict, void* payload,
                                              const TSVParser::List<const RoadDef>& previous);
};
