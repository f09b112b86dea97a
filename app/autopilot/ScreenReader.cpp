/*
 * Turns a UI control into a pixel to press, or into nothing when a press would not count.
 * PressPoint checks the button's own state first, then its node's visibility and canvas groups,
 * and only then projects the rectangle through ScreenRect. Nothing is cached, so each call
 * reflects the interface as it is at that moment.
 */
#include "app/autopilot/ScreenReader.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Morvane::Gapdrive {

namespace {
// Below this a control is still fading in and a player would wait for it.
constexpr float SHOWN_ALPHA = 0.9f;
}  // namespace

engine::Rect ScreenReader::ScreenRect(const engine::RectTransform& rect) {
  const engine::Canvas* canvas = rect.GetNode()->GetComponentInParent<engine::Canvas>();
  // The camera comes from the root canvas, so a nested canvas is projected like the one that holds
  // it.
  const engine::Camera* camera = canvas && canvas->RootCanvas() ? canvas->RootCanvas()->EventCamera() : nullptr;
  glm::vec2 lo(0.0f), hi(0.0f);
  bool first = true;
  for (const glm::vec3& corner : rect.GetWorldCorners()) {
    const glm::vec2 p = engine::RectTransformUtility::WorldToScreenPoint(camera, corner);
    // The first corner seeds both bounds; starting from (0, 0) would stretch the box to the
    // screen's origin.
    lo = first ? p : glm::min(lo, p);
    hi = first ? p : glm::max(hi, p);
    first = false;
  }
  return engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

bool ScreenReader::IsShown(const engine::Node* node) {
  return node && !node->IsDestroyed() && node->ActiveInHierarchy() && engine::CanvasGroup::GroupAlpha(node) >= SHOWN_ALPHA;
}

std::optional<glm::vec2> ScreenReader::PressPoint(const engine::Button* button) {
  if (!button || button->IsDestroyed() || !button->IsActiveAndEnabled() || !button->IsInteractable()) return std::nullopt;
  const engine::Node* node = button->GetNode();
  if (!IsShown(node) || !engine::CanvasGroup::GroupsAllowInteraction(node)) return std::nullopt;
  const auto* rect = node->GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  const engine::Rect onScreen = ScreenRect(*rect);
  // Rejects rectangles under two pixels either way, such as a control scaled down to nothing.
  if (onScreen.width < 2.0f || onScreen.height < 2.0f) return std::nullopt;
  return glm::round(onScreen.Center());
}

}  // namespace Morvane::Gapdrive
