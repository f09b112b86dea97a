#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/CityDef.h"
#include "data/IWeighted.h"
#include "data/TSVParser.h"

/// One row of the table "TrafficCars".
class TrafficCarDef : public Morvane::Utils::IWeighted {
 public:
  /// The cities this car drives in, in cell order.
  std::vector<CityDef::CityType> cities;
  /// Default -1; a negative id does not drop the row.
  int id = -1;
  /// Pool key of the traffic car's object template.
  std::string templateName;
  int Chance = 0;

  int Weight() const override { return Chance; }

  /// Row parser: drops rows whose ENABLED is not true; reads CITY (','-separated member names,
  /// each other part logged as "FAILED <part>"), ID, TEMPLATE and WEIGHT. An absent CITY cell
  /// throws TableError.
  static std::shared_ptr<const TrafficCarDef> Parse(const TSVParser::Line& line,
                                                    const TSVParser::HeaderDict& headerDict,
                                                    const TSVParser::Header& dict, void* payload,
                                                    const TSVParser::List<const TrafficCarDef>& previous);
};
