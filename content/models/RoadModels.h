#pragma once
// Road pieces: one road unit (8 world units along z, from z = 0 to 8) of a four-lane road with
// sidewalks and the ground beyond them. Lanes are centred at x = -2.8, -0.8, 0.8 and 2.8; the
// carriageway spans x = -4.4 .. 4.4, so that the player's car, which may steer out to x = +-3.3,
// stays on the asphalt and inside the edge lines with its whole body.

#include "content/models/Model.h"

namespace content {

enum class RoadKind { STRAIGHT, JUNCTION, CROSSWALK, BRIDGE };

inline constexpr float ROAD_UNIT = 8.0f;
inline constexpr float ROAD_HALF_WIDTH = 4.4f;
inline constexpr float SIDEWALK_WIDTH = 2.0f;

/// The road piece of `kind` in the colours of `city` (1..4).
Model BuildRoad(RoadKind kind, int city);

}  // namespace content
