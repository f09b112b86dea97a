#pragma once
// Base of every dialog: taken from the pool by its class name, initialised by whoever asked for
// it, shown with an animation (by default a scale-in), and given back to the pool once it has
// hidden itself. The manager that spawned it keeps the list of live dialogs and the shade.

#include <functional>

#include "engine/core/Object.h"
#include "ui/DialogState.h"
#include "utils/PoolableUI.h"

class IDialogView;

namespace engine {
class CanvasGroup;
}

namespace Morvane {

class DialogBase : public Utils::PoolableUI {
 public:
  /// Seconds of the default scale-in, after SHOW_DELAY, and of the scale-out.
  static constexpr float SHOW_SECONDS = 0.3f;
  static constexpr float SHOW_DELAY = 0.2f;
  static constexpr float HIDE_SECONDS = 0.3f;

  // --- set in the dialog's template ----------------------------------------------------------
  /// A modal dialog puts the shade behind itself.
  bool isModal = true;
  /// Show and hide with the scale animation; when false both happen at once.
  bool useDefaultAnimation = true;
  /// Made non-interactive while the dialog animates; optional.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// Alpha the shade fades to behind this dialog.
  float shadeOpacity = 0.6f;

  /// The manager that spawned the dialog (set by AddDialog, cleared by Destroy); null for a
  /// dialog placed by hand.
  IDialogView* dialogView = nullptr;

  DialogState State() const { return state; }
  float ShadeOpacity() const { return shadeOpacity; }

  /// Ends the dialog's life from any state: CLOSED, pending show / hide tweens stopped, unlisted
  /// from its manager, deactivated and given back to the pool. Overrides undo their own wiring
  /// first and then call this.
  void Destroy() override;
  /// Deactivates the dialog and hands it to its manager, which lists and shows it. Every
  /// dialog's own Init(...) ends in this.
  virtual void Init();
  /// Hide(), then true (the press is taken).
  virtual bool OnBackPress();
  /// Hide().
  virtual void OnShadeClick();
  /// OPENING, active; scales in unless `useDefaultAnimation` is off; OPEN at the end.
  virtual void Show();
  /// Canvas group non-interactive, object active, state OPENING.
  virtual void OnShowStart();
  /// Canvas group interactive, state OPEN.
  virtual void OnShowEnd();
  /// Only while OPEN: CLOSING, scales out unless `useDefaultAnimation` is off, then OnHideEnd.
  virtual void Hide();
  /// Canvas group non-interactive, state CLOSING.
  virtual void OnHideStart();
  /// State CLOSED, then Destroy().
  virtual void OnHideEnd();

  /// Anchored position (0, 0).
  void Center();
  /// Stretches over the parent: anchors (0, 0) to (1, 1), no size delta, centred.
  void SetSizeStretched();

 protected:
  /// True for the first choice (a button, a press) of this life while the dialog is shown or
  /// showing; false for every later one and while it closes. A second tap during an
  /// advertisement or a hide animation must not pay twice or load a second scene.
  bool TakeChoice();
  /// A check that stays true while this life of the dialog lasts: false once the dialog has been
  /// destroyed, or given back to the pool and opened again. For callbacks that may come late
  /// (advertisements).
  std::function<bool()> StillThisLife();

  DialogState state = DialogState::CLOSED;

 private:
  bool choiceTaken_ = false;
};

}  // namespace Morvane
