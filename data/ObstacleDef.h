#pragma once

#include <memory>
#include <string>

#include "data/IWeighted.h"
#include "data/TSVParser.h"

/// One row of the table "Obstacles".
class ObstacleDef : public Morvane::Utils::IWeighted {
 public:
  int id = 0;
  std::string name;
  /// Pool key of the obstacle's object template.
  std::string templateName;
  /// Weight of the draw; an empty WEIGHT cell weighs 1.
  int Chance = 1;

  int Weight() const override { return Chance; }

  /// Row parser: drops rows whose ENABLED is not true; reads ID, NAME, TEMPLATE and WEIGHT.
  static std::shared_ptr<const ObstacleDef> Parse(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                                                  const TSVParser::Header& dict, void* payload,
                                                  const TSVParser::List<const ObstacleDef>& previous);
};
