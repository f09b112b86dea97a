#pragma once
// How two bodies on the road are told apart after a slow contact. Bodies here are moved by
// position, not by forces, so nothing would part a car that steers into another: the run loop
// measures their footprints on the road and moves them out of each other by the least it takes.
// Plain functions of the footprints, so that the rule can be checked without a scene.

#include <glm/glm.hpp>

namespace engine {
class Obb;
}

namespace Morvane::Gapdrive {

/// A body's extent on the road: across (x) and along (z), axis-aligned.
struct Footprint {
  float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;

  /// The axis-aligned footprint around a (possibly turned) box.
  static Footprint Of(const engine::Obb& shape);
  /// The footprint of a box turned about the up axis as it would be square to the road: its own
  /// width and length about its centre. A car leaning into a turn takes no more room across
  /// than its body's width, where the footprint around it would.
  static Footprint Upright(const engine::Obb& shape);
  /// True when the two footprints overlap by more than `tolerance` on both axes.
  bool Overlaps(const Footprint& other, float tolerance = 0.0f) const;
  /// The middle of the area the two share (meaningful when they overlap).
  glm::vec3 SharedCentre(const Footprint& other) const;
  /// The same footprint moved by `by` (x across, y along the road).
  Footprint Moved(glm::vec2 by) const { return {minX + by.x, maxX + by.x, minZ + by.y, maxZ + by.y}; }
};

/// The smallest move of `mover` that takes it out of `other` with `gap` to spare: across (x)
/// when they overlap less across than along (a side contact), otherwise along (z, a front or
/// rear contact). Zero when they do not overlap.
glm::vec2 SeparationOf(const Footprint& mover, const Footprint& other, float gap);

}  // namespace Morvane::Gapdrive
