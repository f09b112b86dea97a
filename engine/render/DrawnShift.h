#pragma once
// Where the world's vertex shaders draw geometry away from its place, so that the renderer
// culls each object where it shows rather than where it stands. What moves and how far is the
// game's to say; the renderer only asks.

#include <glm/glm.hpp>

namespace engine {

class DrawnShift {
 public:
  virtual ~DrawnShift() = default;
  /// Asked once a frame before culling: false when nothing is moved this frame (At is then not
  /// asked).
  virtual bool Prepare() = 0;
  /// How far a point `ahead` units in front of the camera (0 or more) is drawn from its place,
  /// sideways (x) and up (y).
  virtual glm::vec2 At(float ahead) const = 0;
};

}  // namespace engine
