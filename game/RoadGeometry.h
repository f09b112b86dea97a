#pragma once
// The road's geometry, in world units: the four lanes, the carriageway's width and what lies
// beside it, how far out the player's car may steer, the length of a road unit and where the
// buildings stand. The run places cars by it, the content builds the road pieces to it and the
// autopilot steers by it, so a change here moves all of them together.
//
// The road runs along +z; x is across it, 0 its middle (the double centre line), negative the
// left.

#include <array>

namespace Morvane::Gapdrive::Road {

/// Lanes of the road, index 0 the leftmost.
inline constexpr int LANE_COUNT = 4;
/// x of the lanes' centres. The two middle lanes sit closer together than the outer pairs: the
/// double centre line takes less room than a lane.
inline constexpr std::array<float, LANE_COUNT> LANE_X{-2.8f, -0.8f, 0.8f, 2.8f};
/// x of the dashed line between the left (negative) or right pair of lanes.
inline constexpr float LANE_DIVIDER_X = (LANE_X[2] + LANE_X[3]) / 2.0f;

/// Length of one road unit (one road piece) along z.
inline constexpr float UNIT_DISTANCE = 8.0f;

/// Half the carriageway's width: the asphalt spans -HALF_WIDTH .. HALF_WIDTH.
inline constexpr float HALF_WIDTH = 4.4f;
/// x of the solid line painted along each edge of the asphalt.
inline constexpr float EDGE_LINE_X = HALF_WIDTH - 0.2f;
/// Width of the kerb stone along each edge, inside the sidewalk.
inline constexpr float KERB_WIDTH = 0.2f;
/// Width of the sidewalk on each side, kerb included.
inline constexpr float SIDEWALK_WIDTH = 2.0f;
/// x of the sidewalk's outer edge, where the ground begins.
inline constexpr float SIDEWALK_OUTER_X = HALF_WIDTH + SIDEWALK_WIDTH;

/// How far out either way the player's car may steer (its centre): with its whole body still on
/// the asphalt, inside the edge lines.
inline constexpr float CAR_MAX_X = 3.3f;

/// x where the buildings on the right stand; the left ones stand at -BUILDING_X, turned to face
/// the road.
inline constexpr float BUILDING_X = 9.4f;

// What the rest of the game takes for granted of these numbers.
static_assert(LANE_X[0] == -LANE_X[3] && LANE_X[1] == -LANE_X[2], "the lanes lie symmetric about the centre line");
static_assert(LANE_X[0] < LANE_X[1] && LANE_X[1] < 0.0f, "the lanes run left to right");
static_assert(LANE_X[3] <= CAR_MAX_X, "the player's car reaches the middle of every lane");
static_assert(CAR_MAX_X < EDGE_LINE_X, "the player's car steers no further than the edge lines");
static_assert(BUILDING_X > SIDEWALK_OUTER_X, "the buildings stand beyond the sidewalks");

}  // namespace Morvane::Gapdrive::Road
