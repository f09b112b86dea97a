#pragma once
// What the event system tells pointer handlers: where the pointer is, what it hit and which
// objects are pressed or dragged. Valid only during the handler call.

#include <glm/glm.hpp>

namespace engine {

class Graphic;
class Node;

struct PointerEventData {
  /// The finger (0 is the mouse).
  int pointerId = 0;
  /// Pixels, origin bottom left.
  glm::vec2 position{0.0f};
  /// Movement since the previous event of this pointer.
  glm::vec2 delta{0.0f};
  glm::vec2 pressPosition{0.0f};
  /// The top-most graphic under the pointer, and its node (null: nothing).
  Graphic* hitGraphic = nullptr;
  Node* hitNode = nullptr;
  /// The node that took the press (a press or click handler), the node first hit at the press,
  /// the node that receives drags, and the hovered node.
  Node* pointerPress = nullptr;
  Node* rawPointerPress = nullptr;
  Node* pointerDrag = nullptr;
  Node* pointerEnter = nullptr;
  bool dragging = false;
  /// False once the pointer turned into a drag: the release will not click.
  bool eligibleForClick = false;
  /// A drag handler can clear this in OnInitializePotentialDrag to start dragging at once.
  bool useDragThreshold = true;
  int clickCount = 0;
  /// Set by a handler to mark the event as consumed (informational).
  bool used = false;
};

}  // namespace engine
