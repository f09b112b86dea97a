#pragma once
// What happens when the player's car touches something on the road. A contact the physics
// reports is a crash when the car is faster than the level's safe speed or the thing touched is
// an obstacle; otherwise it is a bump: the car slows down and plays the bump of the side it was
// hit on, and the two bodies are moved apart (game/ContactResponse.h), since nothing else would
// part bodies that are moved by position. Slow touches the physics does not report (a car
// steered into another) are found from the footprints every frame and bump once per touch.

#include <glm/glm.hpp>

#include "game/ContactResponse.h"

namespace Morvane::Gapdrive {

/// Bodies moved apart are left this far from each other, so that the physics does not report
/// the same touch again.
inline constexpr float SEPARATION_GAP = 0.02f;
/// A traffic car moved apart stays "in touch" until the two are further apart than this: a
/// player who keeps steering into a car bumps once, not every frame.
inline constexpr float TOUCH_MARGIN = 0.1f;

enum class ContactOutcome { BUMP, CRASH };

/// The fastest the player's car may touch traffic and only bump: `safeShare` (0-1) of the way
/// from the level's `minSpeed` to its `maxSpeed`.
float SafeContactSpeed(float minSpeed, float maxSpeed, float safeShare);

/// A reported contact: CRASH when `playerSpeed` is above `safeSpeed` or the contact is with an
/// obstacle, BUMP otherwise.
ContactOutcome JudgeContact(float playerSpeed, float safeSpeed, bool withObstacle);

/// The angle a bump is played at (Player::Collide): degrees about the up axis from the
/// front-left diagonal of the car's body at `body` to the contact `point`, positive towards the
/// right.
float BumpAngle(const glm::vec3& body, const glm::vec3& point);

/// What a frame does about the player's car's footprint `own` and a traffic car's `other`.
struct SlowTouch {
  /// Play a bump (at the middle of the shared area).
  bool bump = false;
  /// Move the two apart.
  bool part = false;
  /// The traffic car counts as touching the player's car from now on.
  bool touching = false;
};

/// The frame's answer for two footprints, given whether they were `wasTouching` and whether the
/// player's car is `tooFast` for a bump (then the reported contact decides, and nothing is done
/// here). Overlapping: a bump when the touch is new, and parting. Apart: still touching while
/// within TOUCH_MARGIN of a touch.
SlowTouch JudgeOverlap(const Footprint& own, const Footprint& other, bool wasTouching, bool tooFast);

/// How much of a move across the road by `move` (x) the player's car with footprint `own` may
/// make before its body reaches `other`, a body beside it that overlaps it along the road: all of
/// it when `other` is not in the way (behind the move, apart along the road, or already
/// overlapping, which parting deals with); otherwise up to `gap` short of its side, and nothing
/// towards it when the two are already closer than that. A move of one frame is swept this way,
/// so that a fast drag never carries the car through or into another body.
float SweptMove(const Footprint& own, const Footprint& other, float move, float gap);

/// Where two bodies go when parted by `separation` (SeparationOf) with the player's car at
/// `playerX`: across by steering the player's car, as far as the road's steering limit allows,
/// the rest and any move along the road by the traffic car.
struct Parting {
  /// The player's car's new x.
  float playerX = 0.0f;
  /// Subtracted from the traffic car's x and z.
  glm::vec2 carBack{0.0f};
};
Parting PartCars(float playerX, glm::vec2 separation);

}  // namespace Morvane::Gapdrive
