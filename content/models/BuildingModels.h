#pragma once
// Roadside buildings. A building template is placed at x = +9 on the right of the road, or
// at x = -9 turned by 180 degrees on the left, at the position of the last road unit it
// spans. So the model is built for the right side: its street front faces -x at local
// x = -3 (the back edge of the sidewalk), and it spans local z from -(size - 1) * 8 to 8 with
// a small gap to its neighbours.

#include <string>
#include <string_view>
#include <vector>

#include "content/models/Model.h"

namespace content {

struct BuildingStyle {
  std::string name;  // template key, "Building_City1_Shop_S1"
  int size = 1;      // road units spanned
  int city = 1;      // whose palette it is drawn in (1..4)
};

/// Every building the tables name, in table order.
const std::vector<BuildingStyle>& BuildingStyles();
/// The style of a building template, or null for an unknown name.
const BuildingStyle* FindBuildingStyle(std::string_view name);
/// Builds the model of a building.
Model BuildBuilding(const BuildingStyle& style);

}  // namespace content
