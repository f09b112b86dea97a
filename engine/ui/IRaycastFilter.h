#pragma once
// A component that refines whether a pointer at a screen point hits the graphic on its node (or
// any graphic below it). Consulted after the rectangle test.

#include <glm/vec2.hpp>

namespace engine {

class Camera;

class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  /// True when `screenPoint` (pixels, origin bottom left), seen through `eventCamera` (null for
  /// overlay canvases), should count as a hit.
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
