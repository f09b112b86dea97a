#pragma once
// What a dialog needs from the manager that spawned it.

#include <glm/glm.hpp>

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Morvane {
class DialogBase;
}

class IDialogView {
 public:
  virtual ~IDialogView() = default;
  /// `dialog` finished its own Init: list it and show what is next.
  virtual void OnInitDialog(Morvane::DialogBase* dialog) = 0;
  /// `dialog` is being destroyed: unlist it and show what is next.
  virtual void OnRemoveDialog(Morvane::DialogBase* dialog) = 0;
  /// The camera the dialog canvas is seen through.
  virtual engine::Camera* GetCamera() = 0;
  /// The world point on `rect`'s plane under `screenPoint` (pixels from the lower left).
  virtual glm::vec3 ScreenToWorldPoint(engine::RectTransform* rect, glm::vec2 screenPoint) = 0;
};
