#pragma once

#include <memory>
#include <set>
#include <string>

#include "data/CityDef.h"
#include "data/IWeighted.h"
#include "data/TSVParser.h"

/// One row of the table "Buildings": a roadside building. The table has no enable column.
class BuildingDef : public Morvane::Utils::IWeighted {
 public:
  int id = 0;
  /// Pool key of the building's object template.
  std::string name;
  /// Number of consecutive road units the building spans (0 counts as 1).
  int size = 0;
  int Chance = 0;
  /// The cities whose roads this building lines.
  std::set<CityDef::CityType> cities;

  int Weight() const override { return Chance; }

  /// Row parser: reads ID, NAME, SIZE, WEIGHT and CITY (','-separated member names; others are
  /// ignored). An absent CITY cell (short row) throws TableError.
  static std::shared_ptr<const BuildingDef> Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                                  const TSVParser::Header& dict, void* payload,
                                                  const TSVParser::List<const BuildingDef>& previous);
};
