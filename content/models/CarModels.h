#pragma once
// Low-poly car models built from a handful of parameters: body and cabin profiles, wheels,
// lights and a few style extras (spoiler, roof sign, stripes, load bed, container). The player's
// 27 cars and the traffic share the builder, so every car reads as part of the same world.
//
// Frame: x to the right, y up, z forward; the car stands on y = 0 centred on the origin.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/MeshData.h"

namespace content {

struct CarStyle {
  std::string name;
  float length = 3.6f;
  float width = 1.45f;
  float bodyHeight = 0.55f;     // from the bottom of the body to the belt line
  float clearance = 0.22f;      // gap under the body
  float noseDrop = 0.18f;       // how much lower the front end is than the belt line
  float tailDrop = 0.08f;
  float cabinStart = -0.35f;    // cabin footprint along z as fractions of the length (-0.5..0.5)
  float cabinEnd = 0.18f;
  float cabinHeight = 0.45f;
  float cabinRake = 0.22f;      // how far the windows lean in at the top
  float wheelRadius = 0.3f;
  float wheelbase = 0.62f;      // axle distance as a fraction of the length
  engine::Color body{0.9f, 0.2f, 0.2f, 1.0f};
  engine::Color accent{1.0f, 1.0f, 1.0f, 1.0f};
  enum class Extra { NONE, SPOILER, ROOF_SIGN, POLICE_BAR, STRIPES, LOAD_BED, CONTAINER, FINS, ROLL_BAR, BIG_WHEELS };
  std::vector<Extra> extras;
};

/// Colours of every car's tyres and wheel hubs.
inline constexpr engine::Color CAR_TYRE{0.12f, 0.12f, 0.13f, 1.0f};
inline constexpr engine::Color CAR_RIM{0.78f, 0.8f, 0.82f, 1.0f};

/// The style of a player car by its model name ("Car03_Rookie"); a plain car for unknown names.
const CarStyle& PlayerCarStyle(std::string_view modelName);
/// All player car styles in table order (27).
const std::vector<CarStyle>& PlayerCarStyles();
/// The style of a traffic car by template name ("Traffic_Taxi").
const CarStyle& TrafficCarStyle(std::string_view templateName);
const std::vector<CarStyle>& TrafficCarStyles();

/// Builds the mesh of a car (one mesh, vertex coloured).
engine::MeshData BuildCar(const CarStyle& style);

}  // namespace content
