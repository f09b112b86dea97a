#pragma once
// Road pieces: one road unit (from z = 0 to Road::UNIT_DISTANCE) of a four-lane road with
// sidewalks and the ground beyond them, built to the road's geometry (game/RoadGeometry.h).

#include "content/models/Model.h"

namespace content {

enum class RoadKind { STRAIGHT, JUNCTION, CROSSWALK, BRIDGE };

/// The road piece of `kind` in the colours of `city` (1..4).
Model BuildRoad(RoadKind kind, int city);

}  // namespace content
