#pragma once
// Base of the controls a finger can press: it follows the pointer (normal, highlighted while
// hovered, pressed while held, disabled when not interactable) and tints its target graphic
// with the colour of the state.

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

/// The tint of each state, multiplied by colorMultiplier, reached in fadeDuration seconds.
struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class SelectionState { NORMAL, HIGHLIGHTED, PRESSED, DISABLED };
  enum class Transition { NONE, COLOR_TINT };

  Transition transition = Transition::COLOR_TINT;
  ColorBlock colors;
  /// The graphic tinted by the transition (usually the background image).
  Ref<Graphic> targetGraphic;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  /// Interactable itself and not switched off by a canvas group above.
  bool IsInteractable() const;
  SelectionState CurrentSelectionState() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnCanvasGroupChanged() override { ApplyState(false); }

 protected:
  /// Shows the current state on the target graphic (at once or with the fade).
  void ApplyState(bool instant);

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
