#pragma once

#include <memory>
#include <string>

#include "data/IWeighted.h"
#include "data/TSVParser.h"

/// One row of the table "Placeables": a prop placed on the road. The row with id 0 is the
/// reward coin, whose rotationSpeed every coin spins with.
class PlaceableDef : public Morvane::Utils::IWeighted {
 public:
  int id = 0;
  std::string name;
  /// Pool key of the prop's object template.
  std::string templateName;
  float rotationSpeed = 0;
  float verticalSpeed = 0;
  float verticalOffset = 0;
  float colliderRadius = 0;
  /// No column sets it.
  int Chance = 0;

  int Weight() const override { return Chance; }

  /// Row parser: drops rows whose ENABLED is not true; reads ID, NAME, TEMPLATE,
  /// ROTATION_SPEED, VERTICAL_SPEED, VERTICAL_OFFSET and COLLIDER_RADIUS.
  static std::shared_ptr<const PlaceableDef> Parse(const TSVParser::Line& line,
                                                   const TSVParser::HeaderDict& headerDict,
                                                   const TSVParser::Header& dict, void* payload,
                                                   const TSVParser::List<const PlaceableDef>& previous);
};
