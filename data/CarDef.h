#pragma once

#include <memory>
#include <string>

#include "data/TSVParser.h"

/// One row of the table "PlayerCars": a car the player can collect.
class CarDef {
 public:
  int id = -1;
  /// Display name.
  std::string carName;
  /// File name of the icon under "Cars/Icons/".
  std::string iconName;
  /// File name of the model template under "Cars/Models/".
  std::string modelName;

  /// Row parser: drops rows whose ENABLED is not true or whose ID is negative (default -1);
  /// reads NAME, ICON and MODEL.
  static std::shared_ptr<const CarDef> Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                             const TSVParser::Header& dict, void* payload,
                                             const TSVParser::List<const CarDef>& previous);
};
