#include "game/ContactResponse.h"

#include <algorithm>

#include "engine/physics/Obb.h"

namespace Morvane::Gapdrive {

Footprint Footprint::Of(const engine::Obb& shape) {
  const glm::vec3 half = shape.AabbHalfExtents();
  return {shape.center.x - half.x, shape.center.x + half.x, shape.center.z - half.z, shape.center.z + half.z};
}

Footprint Footprint::Upright(const engine::Obb& shape) {
  const glm::vec3 half = shape.halfExtents;
  return {shape.center.x - half.x, shape.center.x + half.x, shape.center.z - half.z, shape.center.z + half.z};
}

bool Footprint::Overlaps(const Footprint& other, float tolerance) const {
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
  const float across = rightOf ? other.maxX - mover.minX : other.minX - mover.maxX;
  const float along = ahead ? other.maxZ - mover.minZ : other.minZ - mover.maxZ;
  if (std::abs(across) < std::abs(along)) return {across + (rightOf ? gap : -gap), 0.0f};
  return {0.0f, along + (ahead ? gap : -gap)};
}

}  // namespace Morvane::Gapdrive
