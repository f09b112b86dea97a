#pragma once
// What the two dialog managers share: the list of live dialogs, opening a dialog by class from
// the pool, choosing which dialog shows next and keeping the shade behind the top modal one.

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "ui/DialogBase.h"
#include "ui/IDialogView.h"
#include "utils/BaseBehaviour.h"
#include "utils/Pooler.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
}  // namespace engine

namespace Morvane {

class DialogViewBase : public Utils::BaseBehaviour, public IDialogView {
 public:
  /// Seconds of a shade fade.
  static constexpr float SHADE_FADE_SECONDS = 0.5f;

  /// Raised whenever the list of live dialogs changes.
  engine::Event<> OnDialogUpdate;
  // --- set in the scene ----------------------------------------------------------------------
  engine::Ref<engine::Camera> dialogCamera;
  /// Full-screen shade, a sibling of the dialogs under `dialogHolder`.
  engine::Ref<engine::Image> shade;
  /// Parent of the spawned dialogs (this node when empty).
  engine::Ref<engine::RectTransform> dialogHolder;
  /// The live dialogs in the order they were initialised (not owned: they belong to the pool).
  std::vector<engine::Ref<DialogBase>> activeDialog;

  /// The live dialogs, oldest first (read-only view for observers such as the autopilot).
  const std::vector<engine::Ref<DialogBase>>& ActiveDialogs() const { return activeDialog; }

  /// Spawns a T from the pool keyed by T's short class name under `dialogHolder`, sets its
  /// manager and hands it to `initDelegate`, whose Init lists and shows it. Returns it, or null
  /// (delegate not called) when a T is live already or none could be spawned.
  template <class T>
  T* AddDialog(const std::function<void(T*)>& initDelegate) {
    static const std::string fullName = Utils::PoolerPart::FullTypeName(typeid(T));
    OnAddDialogRequested(fullName);
    if (GetDialog<T>()) return nullptr;
    static const std::string key = engine::ShortTypeName<T>();
    T* dialog = Utils::Pooler::Spawn<T>(key, HolderNode());
    if (!dialog) {
      engine::Log::Error("$Dialog# Cannot instantiate dialog of type " + fullName, this);
      return nullptr;
    }
    dialog->dialogView = this;
    if (initDelegate) initDelegate(dialog);
    return dialog;
  }
  /// The oldest live dialog that is a T, or null.
  template <class T>
  T* GetDialog() const {
    for (const auto& d : activeDialog) {
      if (T* t = dynamic_cast<T*>(d.Get())) return t;
    }
    return nullptr;
  }
  bool HasDialogs() const { return !activeDialog.empty(); }

  void OnInitDialog(DialogBase* dialog) override;
  void OnRemoveDialog(DialogBase* dialog) override;
  engine::Camera* GetCamera() override;
  glm::vec3 ScreenToWorldPoint(engine::RectTransform* rect, glm::vec2 screenPoint) override;

  /// Shows the first dialog not shown yet, or else puts the shade behind the top modal dialog
  /// that is open or opening, or else fades the shade out.
  void UpdateVisibility();
  /// Hide on every live dialog, newest first.
  void HideDialogs();
  /// Removes every dialog and resets the shade. `immediate`: destroyed now; otherwise each is
  /// asked to hide with its animation (the call does not wait for them).
  void Clear(bool immediate);
  /// Newest first, the first OPEN dialog whose OnBackPress takes the press; false if none.
  bool OnBackPress();
  /// OnShadeClick on every OPEN dialog, newest first.
  void OnShadeClick();
  /// Fades the shade in to `opacity` after `delay` seconds.
  void ShadeShow(float delay, float opacity);
  /// Fades the shade out, then deactivates it.
  void ShadeHide();
  /// Stops everything the manager runs and destroys every dialog.
  virtual void Destroy();

 protected:
  /// Called first by AddDialog with the full type name.
  virtual void OnAddDialogRequested(const std::string& /*fullTypeName*/) {}
  engine::Node* HolderNode() const;
  /// Moves the shade directly behind `dialog` among its siblings.
  void PlaceShadeBehind(DialogBase* dialog);
  /// Drops entries whose dialog has gone.
  void PruneDead();
};

}  // namespace Morvane
