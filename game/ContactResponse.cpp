/*
 * Reduces boxes to rectangles on the road and computes the offset that parts two of them.
 * SeparationOf tests the overlap first, then compares one exit per axis; it only returns the move,
 * and applying it is up to the caller.
 */
#include "game/ContactResponse.h"

#include <algorithm>

#include "engine/physics/Obb.h"

namespace Morvane::Gapdrive {

namespace {

Footprint Around(const glm::vec3& center, const glm::vec3& half) {
  return {center.x - half.x, center.x + half.x, center.z - half.z, center.z + half.z};
}

}  // namespace

Footprint Footprint::Of(const engine::Obb& shape) { return Around(shape.center, shape.AabbHalfExtents()); }

// Half extents 0.5 by 1 turned 45 degrees stay 0.5 wide here, but reach about 1.06 in Of.
Footprint Footprint::Upright(const engine::Obb& shape) { return Around(shape.center, shape.halfExtents); }

bool Footprint::Overlaps(const Footprint& other, float tolerance) const {
  // The shared span is negative when the two are apart and zero when they just touch, so touching
  // is no overlap.
  return std::min(maxX, other.maxX) - std::max(minX, other.minX) > tolerance &&
         std::min(maxZ, other.maxZ) - std::max(minZ, other.minZ) > tolerance;
}

glm::vec3 Footprint::SharedCentre(const Footprint& other) const {
  const float x = (std::max(minX, other.minX) + std::min(maxX, other.maxX)) * 0.5f;
  const float z = (std::max(minZ, other.minZ) + std::min(maxZ, other.maxZ)) * 0.5f;
  return {x, 0.0f, z};
}

glm::vec2 SeparationOf(const Footprint& mover, const Footprint& other, float gap) {
  if (!mover.Overlaps(other)) return glm::vec2(0.0f);
  // Out to whichever side is nearer: the side the mover's centre is on.
  const bool rightOf = mover.minX + mover.maxX > other.minX + other.maxX;
  const bool ahead = mover.minZ + mover.maxZ > other.minZ + other.maxZ;
  // Mover 0 to 2 against other 1.5 to 3.5 gives -0.5, and a gap of 0.1 makes it -0.6.
  const float across = rightOf ? other.maxX - mover.minX : other.minX - mover.maxX;
  const float along = ahead ? other.maxZ - mover.minZ : other.minZ - mover.maxZ;
  // Compared before the gap is added; a tie goes along the road.
  if (std::abs(across) < std::abs(along)) return {across + (rightOf ? gap : -gap), 0.0f};
  return {0.0f, along + (ahead ? gap : -gap)};
}

}  // namespace Morvane::Gapdrive
