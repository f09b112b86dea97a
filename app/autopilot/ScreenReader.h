#pragma once
// Reads the interface as a player sees it: where a control is on the screen and whether it
// can be pressed now (shown, opaque, interactable).

#include <optional>

#include "engine/render/Rect.h"

namespace engine {
class Button;
class Component;
class Node;
class RectTransform;
}  // namespace engine

namespace Morvane::Gapdrive {

class ScreenReader {
 public:
  /// The rectangle's screen pixels (origin at the bottom left): its world corners, projected
  /// through the camera of its canvas when it has one (overlay canvases are in pixels already).
  static engine::Rect ScreenRect(const engine::RectTransform& rect);
  /// True when `node` is shown: active in the hierarchy and its canvas groups nearly opaque.
  static bool IsShown(const engine::Node* node);
  /// The point to press for `button` when it can be pressed now: shown, interactable, with a
  /// rectangle of some size on the screen; nothing otherwise.
  static std::optional<glm::vec2> PressPoint(const engine::Button* button);
};

}  // namespace Morvane::Gapdrive
