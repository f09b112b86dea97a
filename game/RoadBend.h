#pragma once
// The bend of the road as the world's shaders draw it ("CURVE_ON", "_Curve"): a point d units
// ahead of the camera moves sideways by _Curve.x * d * d * CURVE_SCALE and up by
// _Curve.y * d * d * CURVE_SCALE. Given to the renderer, so that a building far up a bending
// road is culled where it shows and does not pop in at the edge of the view.

#include "engine/render/DrawnShift.h"

namespace Morvane::Gapdrive {

class RoadBend : public engine::DrawnShift {
 public:
  RoadBend();
  /// Reads this frame's bend; false while "CURVE_ON" is off.
  bool Prepare() override;
  glm::vec2 At(float ahead) const override;

 private:
  int curveId_;
  glm::vec4 curve_{0.0f};
};

}  // namespace Morvane::Gapdrive
