#pragma once
// Conversions between screen pixels (origin bottom left) and rectangle space. A null camera, or
// a rectangle on a screen-space canvas, means overlay behaviour: world units are pixels and the
// screen point is projected straight along the view axis.

#include <glm/glm.hpp>

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  /// The point of `rect`'s plane under `screenPoint`, in `rect`'s local space. False when the
  /// view ray is parallel to the plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                 const Camera* camera, glm::vec2& localPoint);
  /// The same point in world space.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                 const Camera* camera, glm::vec3& worldPoint);
  /// True when `screenPoint` falls inside `rect` (half-open on the upper and right edges).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera);
  /// Screen pixels of a world point (overlay: its x and y).
  static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);
};

}  // namespace engine
