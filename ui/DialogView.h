#pragma once
// The application-wide dialog manager on the persistent canvas: every dialog of the game is
// opened through its singleton. It lives with the boot scene's kept-alive object, so dialogs
// survive scene loads.

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/DialogViewBase.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace Morvane {

class DialogView : public DialogViewBase {
 public:
  /// Parent for interface particle effects; set in the scene.
  engine::Ref<engine::RectTransform> particleHolder;

  /// Raised when the back key finds no dialog to close, so that the screen underneath can
  /// answer it (the HUD pauses and resumes the run).
  engine::Event<> OnBackUnclaimed;

  /// The singleton, or null before Init.
  static DialogView* Instance();
  /// The singleton's particle holder, or null without a singleton.
  static engine::RectTransform* ParticleHolder();
  /// Screen point (pixels from the lower left) of a graphic's, a transform's or a world point's
  /// position, seen through the singleton's dialog camera.
  static glm::vec2 WorldToScreenPoint(engine::Graphic* graphic);
  static glm::vec2 WorldToScreenPoint(engine::RectTransform* rectTransform);
  static glm::vec2 WorldToScreenPoint(glm::vec3 worldPoint);

  /// Makes this the singleton (an earlier one is destroyed first), keeps this object and the
  /// dialog camera's object alive across scene loads and hides the shade. Called once by the
  /// application controller during boot.
  void Init();
  void Destroy() override;
  void OnDestroy() override;
  /// The back key (Escape, a phone's back key, the browser's back gesture) goes to the dialogs,
  /// newest first (OnBackPress).
  void OnUpdate() override;
};

}  // namespace Morvane
