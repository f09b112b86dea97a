/*
 * Maps a screen point onto a rectangle by intersecting a view ray with the rectangle's plane. The
 * world-space conversion does the work; the local conversion transforms its result, and the
 * containment test checks that local point against the rectangle. Each passes a failed
 * intersection on as false.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Screen-space canvases are laid out in pixels whatever camera the caller passes.
const Camera* EffectiveCamera(const RectTransform& rect, const Camera* camera) {
  if (!camera) return nullptr;
  for (Node* n = rect.GetNode(); n; n = n->Parent()) {
    // The nearest enabled canvas decides, through its root's render mode. Without such a canvas
    // the caller's camera is kept.
    if (Canvas* c = n->GetComponent<Canvas>(); c && c->Enabled()) {
      return c->RootCanvas()->renderMode == RenderMode::WORLD_SPACE ? camera : nullptr;
    }
  }
  return camera;
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              const Camera* camera, glm::vec3& worldPoint) {
  // The node's position and rotation are read next, so pending moves of the ancestors must be
  // written first.
  const_cast<RectTransform&>(rect).SyncChain();
  const Node* node = rect.GetNode();
  const glm::vec3 planePoint = node->Position();
  const glm::vec3 normal = glm::normalize(node->Rotation() * glm::vec3(0.0f, 0.0f, -1.0f));
  glm::vec3 origin, direction;
  camera = EffectiveCamera(rect, camera);
  if (camera) {
    camera->ScreenPointToRay(screenPoint, origin, direction);
  } else {
    // The start depth doesn't affect the hit, because t below is not limited to positive values.
    origin = glm::vec3(screenPoint, planePoint.z - 1000.0f);
    direction = glm::vec3(0.0f, 0.0f, 1.0f);
  }
  const float denom = glm::dot(direction, normal);
  // A ray nearly parallel to the plane would divide by almost zero. The output is left untouched
  // in that case.
  if (std::abs(denom) < 1e-6f) return false;
  const float t = glm::dot(planePoint - origin, normal) / denom;
  worldPoint = origin + direction * t;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                                              const Camera* camera, glm::vec2& localPoint) {
  glm::vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  // The hit lies in the rectangle's plane, so dropping z loses nothing.
  localPoint = glm::vec2(rect.GetNode()->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  return rect.GetRect().Contains(local);
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint) {
  if (!camera) return glm::vec2(worldPoint);
  return glm::vec2(camera->WorldToScreenPoint(worldPoint));
}

}  // namespace engine
