#pragma once

#include <memory>
#include <string>

#include "data/CarDef.h"

/// One owned car: its definition and its loaded assets. The data library knows no rendering,
/// so the assets are opaque: PlayerCars' asset loader (set by the game) fills them when the car
/// is created; a path that names no resource leaves the field empty.
class CarData {
 public:
  /// Resource path of the icon: "Cars/Icons/{iconName}".
  static std::string IconPath(const CarDef& def) { return "Cars/Icons/" + def.iconName; }
  /// Resource path of the model template: "Cars/Models/{modelName}".
  static std::string ModelPath(const CarDef& def) { return "Cars/Models/" + def.modelName; }

  explicit CarData(std::shared_ptr<const CarDef> def) : Def(std::move(def)) {}

  /// The car's definition (never null).
  std::shared_ptr<const CarDef> Def;
  /// The loaded icon sprite, as the game's handle; null when not loaded.
  std::shared_ptr<void> icon;
  /// Key of the model template; empty when no template exists for the path.
  std::string model;
};
